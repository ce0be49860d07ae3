#pragma once
// The bug-report overlay, above every screen and dialog while a mail account is configured: a
// "Found bug?" button at the top edge (also F8) opens a form over the bottom-right corner
// with a title, details and the screenshot of the game as it was when the button was pressed.
// "Send" (with a title) mails the report from a worker and shows "Sending..." until the answer
// comes back to the game thread: sent, the texts are cleared; not sent, the error is logged and
// the texts stay for another try. "Cancel" (or Escape) drops the screenshot and closes the form.
//
//   bugReporter (BugReporter)
//     bugButton, sendingText, statusText
//     bugForm (FocusScope): header, titleLabel, titleField, detailsLabel, detailsField,
//                           screenshot, sendButton, cancelButton
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "game/services/MailSender.hpp"
#include "game/services/ServicesConfig.hpp"

#include <atomic>
#include <future>
#include <string>

namespace engine {
class Image;
class TextField;
} // namespace engine

namespace game {

struct GameContext;
class TeskText;
class TextButton;

class BugReporter : public engine::Component {
public:
    // The overlay under `parent`, last of its children so that it is drawn above them.
    static BugReporter& Create(engine::Node& parent, GameContext& game, MailSettings settings);
    BugReporter(GameContext& game, MailSettings settings);

    MailSettings settings;
    std::string PlayerName;
    bool formActive = false;
    bool sending = false;
    std::string title, comment;
    // The game as it was when the form opened: 24-bit RGB, screen size; none while the form is closed.
    engine::SurfacePtr screenshot;

    engine::Ref<TextButton> bugButton, sendButton, cancelButton;
    engine::Ref<engine::TextField> titleField, detailsField;
    engine::Ref<TeskText> sendingText, statusText;

    // "Found bug?": the screenshot of the last drawn frame, then the form.
    void OpenForm();
    // Nothing without a title; else the mail goes and the form closes.
    void Send();
    void Cancel();

protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void buildForm(engine::Node& overlay);
    void showState();
    void discardScreenshot();
    void finished(const MailResult& result);

    GameContext& game_;
    engine::Node* form_ = nullptr;
    engine::Image* picture_ = nullptr;
    engine::TexturePtr pictureTexture_;
    std::future<MailResult> pending_;
    std::atomic<bool> abort_{false};
    float statusTime_ = 0;
};

} // namespace game
