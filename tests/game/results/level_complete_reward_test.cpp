// What a completed level pays: three amounts and their total at once, one doubling after a
// watched rewarded video (three times the first total in all), routing of the watched video's
// reward, and the reward cars shown once.

#include "game/results/level_complete_reward.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/progress/game_manager_t20.h"
#include "game/results/reward_manager.h"
#include "tests/game/ads/ads_test_world.h"

namespace game {
namespace {

using testing::AdsGameWorld;

// Plain pointers into the loaded scene. They are good only until the world loads another one, so a
// test must not use them after that.
struct RewardPanel {
    LevelCompleteReward* reward = nullptr;
    engine::ui::Text* total = nullptr;
    engine::ui::Text* time = nullptr;
};

// A scene with the reward panel, hidden until Show().
RewardPanel LoadPanel(AdsGameWorld& world, uint32_t seed = 7) {
    RewardPanel panel;
    world.Load("Level", [&](engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("RewardPanel");
        panel.reward = &root.AddComponent<LevelCompleteReward>();
        // Set before the panel is first shown, because showing it draws the amounts.
        panel.reward->SetRandomSeed(seed);
        auto label = [&root](const char* name) {
            return &root.CreateChild(name).AddComponent<engine::ui::Text>();
        };
        panel.time = label("Time");
        panel.reward->timeRewardText = panel.time;
        panel.reward->levelRewardText = label("Level");
        panel.reward->gameplayRewardText = label("Gameplay");
        panel.total = label("Total");
        panel.reward->totalRewardText = panel.total;
        // Hidden while the scene is being built, so that a test's SetActive(true) is the first
        // showing, with the text fields already connected.
        root.SetActive(false);
    });
    return panel;
}

// Gives -1 when no coins were ever stored, which a balance of 0 can't be confused with.
int32_t Coins(AdsGameWorld& world) {
    return world.engine.prefs().GetInt(kCoinsKey, -1);
}

TEST(LevelCompleteReward, EachShowingPaysThreeAmountsOf75To99AtOnce) {
    // The amounts are random, so several seeds are tried. Both ends of the range count, which puts
    // a total between 225 and 297.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        AdsGameWorld world;
        RewardPanel panel = LoadPanel(world, seed);
        panel.reward->gameObject().SetActive(true);
        const LevelCompleteReward& r = *panel.reward;
        for (int32_t amount : {r.timeReward, r.levelReward, r.gameplayReward}) {
            EXPECT_GE(amount, 75);
            EXPECT_LE(amount, 99);
        }
        EXPECT_EQ(r.totalReward, r.timeReward + r.levelReward + r.gameplayReward);
        EXPECT_EQ(panel.total->text, std::to_string(r.totalReward));
        EXPECT_EQ(panel.time->text, std::to_string(r.timeReward));
        // Holds the balance from before the payment, while the stored coins already include it.
        EXPECT_EQ(r.currentCoins, 100) << "a new player starts with 100";
        EXPECT_EQ(Coins(world), 100 + r.totalReward) << "seed " << seed;
    }
}

TEST(LevelCompleteReward, AWatchedVideoDoublesOnceForThreeTimesTheFirstTotal) {
    AdsGameWorld world;
    RewardPanel panel = LoadPanel(world);
    // Gives the ad service time to have a video ready before the panel asks for one.
    world.Run(0.5);
    panel.reward->gameObject().SetActive(true);
    const int32_t first = panel.reward->totalReward;
    const int32_t firstTime = panel.reward->timeReward;
    panel.reward->RewardBasedVideo();
    // The routing is written when the video is asked for, before it has been watched, so that the
    // reward finds its receiver at the end.
    EXPECT_EQ(world.engine.prefs().GetInt(kRewardRoutingKey, 0), kRewardRoutingDoubleReward);
    ASSERT_TRUE(world.screen->IsShowing()) << "the video is up";
    world.Run(world.services->settings().rewarded.length_s + 0.5);
    ASSERT_FALSE(world.screen->IsShowing()) << "watched to its end and closed";
    EXPECT_EQ(panel.reward->totalReward, 2 * first);
    EXPECT_EQ(panel.reward->timeReward, 2 * firstTime);
    EXPECT_EQ(panel.total->text, std::to_string(2 * first));
    // The doubled total is paid on top of the first one. With amounts of 80, 90 and 95 the first
    // total is 265, the panel then shows 530, and the coins are 100 + 265 + 530 = 895, or 100 + 3
    // * 265.
    EXPECT_EQ(Coins(world), 100 + 3 * first);

    world.Run(2);  // the service has loaded another video
    panel.reward->RewardBasedVideo();
    world.Run(world.services->settings().rewarded.length_s + 0.5);
    EXPECT_EQ(Coins(world), 100 + 3 * first) << "one doubling per showing";
    EXPECT_EQ(panel.reward->totalReward, 2 * first);
}

TEST(LevelCompleteReward, WithNoVideoTheDoubleButtonAsksForNothing) {
    // No ad request is filled in this world, so no video is ever ready, even after the 3 seconds
    // below.
    AdsGameWorld world(testing::NoFill());
    RewardPanel panel = LoadPanel(world);
    world.Run(3);
    panel.reward->gameObject().SetActive(true);
    const int32_t paid = Coins(world);
    panel.reward->RewardBasedVideo();
    world.Run(1);
    EXPECT_EQ(world.Calls("ShowRewardedVideo"), 0);
    // A routing left behind without a video would send the reward of some later video to this
    // panel.
    EXPECT_FALSE(world.engine.prefs().HasKey(kRewardRoutingKey));
    EXPECT_EQ(Coins(world), paid);
}

TEST(LevelCompleteReward, AWatchedVideoPaysOnlyTheReceiverItsRoutingNames) {
    struct Case {
        int32_t routing;
        bool paid;
    };
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{3, false}}) {
        AdsGameWorld world;
        RewardPanel panel = LoadPanel(world);
        world.Run(0.5);
        panel.reward->gameObject().SetActive(true);
        // Read after the panel was shown, so the amounts paid for the showing itself are already
        // in it.
        const int32_t before = Coins(world);
        // Written directly because RewardBasedVideo() would put the panel's own value here. Only 2
        // pays; 0, 1 and 3 leave the coins as they were.
        world.engine.prefs().SetInt(kRewardRoutingKey, c.routing);
        world.manager->showRewardedVideoAd();  // as a request from elsewhere would
        world.Run(world.services->settings().rewarded.length_s + 0.5);
        EXPECT_EQ(Coins(world) > before, c.paid) << "routing " << c.routing;
    }
}

TEST(LevelCompleteReward, AVideoWatchedAfterThePanelWentPaysNothing) {
    AdsGameWorld world;
    RewardPanel panel = LoadPanel(world);
    world.Run(0.5);
    panel.reward->gameObject().SetActive(true);
    const int32_t before = Coins(world);
    panel.reward->RewardBasedVideo();
    // Loading another scene takes the panel away while the routing still names it. From here on
    // the test uses only the world, not the panel pointers.
    world.Load("Menu");  // the player left; the video plays on over the new scene
    world.Run(world.services->settings().rewarded.length_s + 0.5);
    EXPECT_EQ(Coins(world), before);
}

// Reward cars: shown once per installation for easy 0-2 and multi-level 0-3.
struct RewardCarsWorld {
    explicit RewardCarsWorld(AdsGameWorld& w) : world(w) {}
    // Completes `level` of the parking type and difficulty; returns whether the manager stayed
    // and which car showed (-1: none).
    std::pair<bool, int> Complete(const char* parking, const char* mode, int level) {
        // Both keys are stored before the scene loads, so they are in place when the manager is
        // shown.
        world.engine.prefs().SetString(kParkingKey, parking);
        world.engine.prefs().SetString(kModeKey, mode);
        RewardManager* manager = nullptr;
        std::vector<engine::GameObject*> cars;
        world.Load("Complete", [&](engine::Scene& scene) {
            auto& store = scene.CreateObject("Store").AddComponent<GameManagerT20>();
            // The level goes only into the field of its own parking type and the other stays 0.
            // The comparison needs std::string because comparing two char pointers would compare
            // addresses.
            store.levelNo = std::string(parking) == kGasStation ? level : 0;
            store.multiLevelNo = std::string(parking) == kMultiLevelParking ? level : 0;
            // Set anew on each load, since the store of the previous scene is gone with it.
            GameManagerT20::SetInstance(&store);
            engine::GameObject& root = scene.CreateObject("Rewards");
            manager = &root.AddComponent<RewardManager>();
            // Cars 0 to 2 go into RewardCars and cars 3 to 9 into MultiRewardCars, so multi-level
            // car i is number 3 + i in the returned index.
            for (int i = 0; i < 10; ++i) {
                engine::GameObject& car = root.CreateChild("Car" + std::to_string(i));
                car.SetActive(false);
                cars.push_back(&car);
                (i < 3 ? manager->RewardCars : manager->MultiRewardCars).emplace_back(&car);
            }
            // Keeps the manager from running until both lists are filled; activating it after the
            // load is what makes it choose a car.
            root.SetActive(false);
        });
        manager->gameObject().SetActive(true);
        // Ends as the highest active index, or -1 if no car was activated.
        int shown = -1;
        for (int i = 0; i < static_cast<int>(cars.size()); ++i)
            if (cars[i]->activeSelf()) shown = i;
        // The first value turns false when the manager has switched its own object off, as it does
        // when it has no car to show.
        return {manager->gameObject().activeSelf(), shown};
    }
    AdsGameWorld& world;
};

TEST(RewardManager, ShowsEachRewardCarOnceForTheFirstEasyAndMultiLevelLevels) {
    AdsGameWorld world;
    RewardCarsWorld cars(world);
    EXPECT_EQ(cars.Complete(kGasStation, kEasy, 1), std::make_pair(true, 1));
    // This key is what makes the same call return no car on the next line.
    EXPECT_EQ(world.engine.prefs().GetInt("Reward1", 0), 1);
    EXPECT_EQ(cars.Complete(kGasStation, kEasy, 1), std::make_pair(false, -1)) << "only once";
    EXPECT_EQ(cars.Complete(kGasStation, kEasy, 3), std::make_pair(false, -1));
    EXPECT_EQ(cars.Complete(kGasStation, kMedium, 0), std::make_pair(false, -1));
    // Both level fields are 0 for this parking type, an index that would earn a car if the type
    // weren't checked.
    EXPECT_EQ(cars.Complete(kTrickyParking, kEasy, 0), std::make_pair(false, -1));
    // Multi-level cars are MultiRewardCars[i], the objects after the three easy ones.
    EXPECT_EQ(cars.Complete(kMultiLevelParking, kEasy, 2), std::make_pair(true, 3 + 2));
    EXPECT_EQ(world.engine.prefs().GetInt("MLTReward2", 0), 1);
    // MultiRewardCars has 7 entries here, so index 5 exists; it is the limit of level 3 that holds
    // the car back, not the length of the list.
    EXPECT_EQ(cars.Complete(kMultiLevelParking, kEasy, 5), std::make_pair(false, -1));
}

}  // namespace
}  // namespace game
