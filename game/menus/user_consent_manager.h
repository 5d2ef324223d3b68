#pragma once
// UserConsentManager: the start-up scene's component. At build index 0 it reads the stored terms
// answer, hands it to the advert side, and after a pause on the game clock (3 s on the first run,
// 6 s once the terms count as answered) loads the next scene of the build list, the splash. The
// terms panel (Yes, No, the privacy-policy link) is hidden at every start; a later scene that
// shows it (the settings) records the answer there and nothing more. In any other scene the
// component only hides its backdrop.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

// The link name the terms text gives the privacy policy: <link=privacy>...</link>.
inline constexpr const char* kPolicyLink = "privacy";

class UserConsentManager : public engine::Component {
  public:
    engine::Handle<engine::GameObject> TermsPanel;
    engine::Handle<engine::GameObject> Background;
    // The privacy-policy address (content/links.json), opened by OpenPolicy.
    std::string policyURL;
    // Pauses before the splash, seconds of game time; --skip-intro sets them to 0.
    float firstRunPause_s = 3;
    float laterPause_s = 6;
    float afterAnswerPause_s = 3;

    void Start() override;

    void OpenPolicy();
    // A link of the terms text: "privacy" is the policy (OpenPolicy); other names open nothing.
    void OnTermsLink(const std::string& hrefName);
    void OnClickYes();
    void OnClickNo();
    void LoadNextScene();

  private:
    void InitilizeAdsPlugin();
    void Answer(bool consent);
    bool InStartupScene() const;

    bool userConsent = false;
};

}  // namespace game
