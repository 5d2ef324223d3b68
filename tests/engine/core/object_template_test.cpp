/*
 * Builds a small tree of objects as a template, instantiates it and checks what the copies keep,
 * share and leave alone. Field values are copied, handles into the tree are redirected to the
 * copy's own objects, handles to outside objects stay as they are, and the material is shared
 * until a copy asks for its own. The fixture loads a scene and registers the car template, and
 * most tests then put copies under its shelf object. Other tests cover waking, folder loading,
 * refused components, nested templates and clean-up after Destroy.
 */
#include "engine/core/object_template.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/render_data.h"
#include "engine/log/log.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::Recorder;
using engine::testing::RunFrames;

namespace {

// Has one field for each kind of content a copy must get right: plain values, a single handle, a
// vector of handles and a handle hidden in a closure.
class Label : public Component {
  public:
    std::string text = "template";
    std::vector<int> values{1, 2, 3};
    Handle<GameObject> target;              // set to an object of the tree or of the scene
    std::vector<Handle<Label>> peers;       // other labels of the tree
    // std::function doesn't reveal its captures, so this handle can't be listed like the fields
    // above, yet in a copy it must still lead to the copy's label.
    std::function<std::string()> readPeer;  // a handle captured by value
};

// A component whose Object part doesn't start the object, so a handle to it is offset from it.
class Tagged {
  public:
    virtual ~Tagged() = default;
    int tagged = 7;
};
// The order of the bases matters. With Tagged first, the Component part lies further into the
// object, so an Offset pointer and a Component pointer to the same object hold different
// addresses.
class Offset : public Tagged, public Component {};
class PointsAtOffset : public Component {
  public:
    Handle<Offset> offset;
};

// The unique_ptr member deletes the implicit copy constructor, so this type is uncopyable without
// saying so anywhere.
class OwnsSimulation : public Component {
    std::unique_ptr<int> simulation_ = std::make_unique<int>(0);
};
class NoCopies : public Component {
  public:
    // Declaring the deleted copy constructor suppresses the implicit default one, which
    // AddComponent needs here, so it is asked for explicitly.
    NoCopies() = default;
    NoCopies(const NoCopies&) = delete;
};

class ObjectTemplateTest : public ::testing::Test {
  protected:
    ObjectTemplateTest() {
        engine.AddSceneToBuild("Showroom", [this](Scene& s) {
            outside = &s.CreateObject("outside");
            shelf = &s.CreateObject("shelf");
        });
        // Loading runs the builder above and sets outside and shelf. It has to come before the
        // registration below, whose builder stores outside in a handle.
        engine.LoadSceneNow("Showroom");
        // car: Label (text, peers) + MeshRenderer, child "body" with a Label pointing at "wheel",
        // grandchild "wheel".
        EXPECT_TRUE(engine.RegisterTemplate("Shop/Characters/car0", [this](GameObject& root) {
            root.SetTag("Car");
            root.transform().localPosition = {1, 2, 3};
            auto& carLabel = root.AddComponent<Label>();
            auto& renderer = root.AddComponent<MeshRenderer>();
            renderer.OwnMaterial().color = {1, 0, 0, 1};  // the template's own material
            GameObject& body = root.CreateChild("body");
            // The wheel is made before the body's label because that label's target points at it.
            GameObject& wheel = body.CreateChild("wheel");
            wheel.transform().localScale = {2, 2, 2};
            auto& bodyLabel = body.AddComponent<Label>();
            bodyLabel.text = "body";
            bodyLabel.target = &wheel;
            carLabel.target = outside;
            // One peer is the label itself and the other sits on a child, so remapping is tested
            // both within one object and across the tree.
            carLabel.peers = {&carLabel, &bodyLabel};
            Handle<Label> peer = &bodyLabel;
            // The closure holds its own copy of the handle, so it stays usable after this
            // builder's locals are gone.
            carLabel.readPeer = [peer] { return peer->text; };
        }));
    }
    GameObject& Shelf() { return *shelf; }
    const ObjectTemplate& Car() {
        return *engine.resources().Load<ObjectTemplate>("Shop/Characters/car0");
    }
    static Label& LabelOf(GameObject& o) { return *o.GetComponent<Label>(); }

    // Members are destroyed in reverse order of declaration, so this has to stay above engine.
    std::vector<std::string> journal;  // outlives the engine, whose tear-down writes to it
    Engine engine;
    GameObject* outside = nullptr;
    GameObject* shelf = nullptr;
};

TEST_F(ObjectTemplateTest, CopyRepeatsObjectsTransformsAndFields) {
    GameObject* car = engine.Instantiate("Shop/Characters/car0", &Shelf());
    ASSERT_NE(car, nullptr);
    // The copy is named after the last part of the path: "Shop/Characters/car0" gives "car0".
    EXPECT_EQ(car->name(), "car0");
    EXPECT_EQ(car->tag(), "Car");
    EXPECT_EQ(car->parent(), &Shelf());
    EXPECT_EQ(car->transform().localPosition, glm::vec3(1, 2, 3));
    GameObject* wheel = car->Find("body/wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->transform().localScale, glm::vec3(2));
    EXPECT_EQ(LabelOf(*car->Find("body")).text, "body");
    EXPECT_EQ(LabelOf(*car).values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(&car->scene(), engine.activeScene());
    EXPECT_EQ(engine.FindWithTag("Car"), car);  // the template itself is in no loaded scene
}

TEST_F(ObjectTemplateTest, CopiesAreIndependentOfTheTemplateAndOfEachOther) {
    GameObject* a = engine.Instantiate("Shop/Characters/car0", &Shelf());
    GameObject* b = engine.Instantiate("Shop/Characters/car0", &Shelf());
    ASSERT_TRUE(a && b);
    // Changes a in every way the loop below looks at: a string, a vector, a transform, a
    // grandchild's name, the number of children and the material.
    LabelOf(*a).text = "changed";
    LabelOf(*a).values.push_back(4);
    a->transform().localPosition.x = 50;
    a->Find("body/wheel")->SetName("spare");
    a->CreateChild("extra");
    a->GetComponent<MeshRenderer>()->OwnMaterial().color = {0, 1, 0, 1};

    // Both the template and the sibling copy are checked, since a shared piece of state could leak
    // from a to either one.
    for (GameObject* o : {&Car().root(), b}) {
        EXPECT_EQ(LabelOf(*o).text, "template");
        EXPECT_EQ(LabelOf(*o).values.size(), 3u);
        EXPECT_EQ(o->transform().localPosition.x, 1);
        EXPECT_NE(o->Find("body/wheel"), nullptr);
        EXPECT_EQ(o->childCount(), 1u);
        EXPECT_EQ(o->GetComponent<MeshRenderer>()->sharedMaterial()->color, glm::vec4(1, 0, 0, 1));
    }
    // The frame lets the destruction take effect before b and the template are looked at again.
    engine.Destroy(*a);
    engine.Frame(0.01);
    EXPECT_NE(b->Find("body/wheel"), nullptr);
    EXPECT_EQ(Car().root().childCount(), 1u);
}

TEST_F(ObjectTemplateTest, CopiesShareTheMaterialTheTemplateShows) {
    GameObject* a = engine.Instantiate("Shop/Characters/car0", &Shelf());
    GameObject* b = engine.Instantiate("Shop/Characters/car0", &Shelf());
    // Reading sharedMaterial leaves the sharing intact, whereas OwnMaterial in the test above
    // gives that one renderer a material of its own.
    const auto shared = a->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(shared, b->GetComponent<MeshRenderer>()->sharedMaterial());
    shared->mainTexture = "Shop/CharacterTextures/0/1";  // a new paint shows on every copy
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture,
              "Shop/CharacterTextures/0/1");
}

TEST_F(ObjectTemplateTest, HandlesIntoTheTreePointAtTheCopyAndOthersStay) {
    GameObject* car = engine.Instantiate("Shop/Characters/car0", &Shelf());
    Label& carLabel = LabelOf(*car);
    Label& bodyLabel = LabelOf(*car->Find("body"));
    EXPECT_EQ(bodyLabel.target.Get(), car->Find("body/wheel"));
    EXPECT_EQ(carLabel.target.Get(), outside);
    ASSERT_EQ(carLabel.peers.size(), 2u);
    EXPECT_EQ(carLabel.peers[0].Get(), &carLabel);
    EXPECT_EQ(carLabel.peers[1].Get(), &bodyLabel);
    // Until this line the copy's and the template's body labels both read "body", so readPeer
    // couldn't show which of them it reached.
    bodyLabel.text = "copy's body";
    EXPECT_EQ(carLabel.readPeer(), "copy's body");
    EXPECT_EQ(LabelOf(Car().root()).readPeer(), "body");
}

// If remapping mixed up the address of the Component part with that of the whole object, the
// copied handle would point into the middle of an Offset. The tagged value, stored in the Tagged
// part, is read to check for that.
TEST_F(ObjectTemplateTest, HandleToATypeOffsetFromItsObjectPartIsRemapped) {
    ASSERT_TRUE(engine.RegisterTemplate("Offsets/pair", [](GameObject& root) {
        Offset& offset = root.CreateChild("offset").AddComponent<Offset>();
        root.AddComponent<PointsAtOffset>().offset = &offset;
    }));
    GameObject* copy = engine.Instantiate("Offsets/pair", nullptr);
    ASSERT_NE(copy, nullptr);
    Offset* copied = copy->Find("offset")->GetComponent<Offset>();
    EXPECT_EQ(copy->GetComponent<PointsAtOffset>()->offset.Get(), copied);
    EXPECT_EQ(copy->GetComponent<PointsAtOffset>()->offset->tagged, 7);
}

TEST_F(ObjectTemplateTest, CopyWakesInALiveSceneAndTheTemplateNeverDoes) {
    ASSERT_TRUE(engine.RegisterTemplate("Rec/active", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        // The child is switched off before its Recorder is added, so that in a copy the child
        // stays off and its Awake must not run.
        root.CreateChild("off").SetActive(false);
        root.Find("off")->AddComponent<Recorder>(journal, "off");
    }));
    // Registering has already run the builder and created the Recorders, yet none of them has
    // written anything.
    EXPECT_TRUE(journal.empty());
    engine.Instantiate("Rec/active", &Shelf());
    // Awake and OnEnable run inside Instantiate itself, while Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    RunFrames(engine, 1);
    EXPECT_EQ(journal[2], "root.Start");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off.Awake"), 0);

    Shelf().SetActive(false);
    journal.clear();
    GameObject* sleeping = engine.Instantiate("Rec/active", &Shelf());
    EXPECT_TRUE(journal.empty());  // under an inactive parent it waits
    // The object's own flag stays true; it is the shelf's inactive state that holds it back.
    EXPECT_TRUE(sleeping->activeSelf());
    Shelf().SetActive(true);
    // The first copy is also under the shelf but has woken before, so the single Awake comes from
    // the second.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "root.Awake"), 1);
}

// Digits are compared as numbers, so car10 follows car2; a plain string comparison would put it
// right after car1. car0 comes from the fixture.
TEST_F(ObjectTemplateTest, FolderLoadsInNaturalOrderOfNames) {
    for (const char* name : {"car10", "car2", "car1"})
        engine.RegisterTemplate(std::string("Shop/Characters/") + name, [](GameObject&) {});
    // This path begins with the same characters as the folder but lies outside it, so matching on
    // a bare text prefix would wrongly include it.
    engine.RegisterTemplate("Shop/CharactersExtra/car3", [](GameObject&) {});
    std::vector<std::string> order;
    for (auto& t : engine.resources().LoadAll<ObjectTemplate>("Shop/Characters"))
        order.push_back(t->path());
    EXPECT_EQ(order, (std::vector<std::string>{"Shop/Characters/car0", "Shop/Characters/car1",
                                               "Shop/Characters/car2", "Shop/Characters/car10"}));
}

TEST_F(ObjectTemplateTest, MissingTemplateGivesNullAndALogLineNamingThePath) {
    log::Capture capture;
    EXPECT_EQ(engine.Instantiate("UI/Level/LevelTemplat", &Shelf()), nullptr);
    EXPECT_TRUE(capture.Contains("UI/Level/LevelTemplat"));
    EXPECT_EQ(Shelf().childCount(), 0u);
}

// The first case hides the component on a child, so the check must go below the root. A refused
// template isn't registered either, which is why Instantiate returns null afterwards.
TEST_F(ObjectTemplateTest, ComponentsThatCantBeCopiedAreRefusedByName) {
    struct Case {
        const char* path;
        std::function<void(GameObject&)> add;
        const char* typeName;
    } cases[] = {
        {"Bad/simulation",
         [](GameObject& o) { o.CreateChild("sim").AddComponent<OwnsSimulation>(); },
         "OwnsSimulation"},
        {"Bad/deleted", [](GameObject& o) { o.AddComponent<NoCopies>(); }, "NoCopies"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        EXPECT_FALSE(engine.RegisterTemplate(c.path, c.add)) << c.path;
        EXPECT_TRUE(capture.Contains(c.typeName)) << c.path;
        EXPECT_TRUE(capture.Contains(c.path)) << c.path;
        EXPECT_EQ(engine.Instantiate(c.path, nullptr), nullptr) << c.path;
    }
}

TEST_F(ObjectTemplateTest, TemplatesNestAndCopiesLeaveNoObjectsBehind) {
    ASSERT_TRUE(engine.RegisterTemplate("Shop/Rack", [this](GameObject& root) {
        engine.Instantiate("Shop/Characters/car0", &root);
        engine.Instantiate("Shop/Characters/car0", &root);
    }));
    // Counted after registration, because the objects held by the templates are alive too and must
    // not look like leftovers.
    const size_t before = LiveObjectCount();
    GameObject* rack = engine.Instantiate("Shop/Rack", &Shelf());
    ASSERT_EQ(rack->childCount(), 2u);
    Label& second = LabelOf(rack->GetChild(1));
    // Both cars come from the same template, so a wrong remap could lead to the first car or to
    // the template instead.
    EXPECT_EQ(second.peers[0].Get(), &second);
    engine.Destroy(*rack);
    engine.Frame(0.01);
    EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
