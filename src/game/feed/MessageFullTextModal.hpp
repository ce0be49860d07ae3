#pragma once
// A message's full text over the feed or the laptop: its outlet's banner, the headline, the author,
// the body (in the feed under a line of its reactions; on the laptop with the comment beneath, when
// it has one), scrolled from the top each time it opens. Closed by its close button or Escape.
#include "game/ui/Modal.hpp"

#include <string>
#include <string_view>

namespace engine {
class Image;
class ScrollView;
} // namespace engine

namespace game {

class TeskText;
class TextButton;

class MessageFullTextModal : public Modal {
public:
    enum class Variant { Feed, Laptop };

    MessageFullTextModal(UiContext ui, Variant variant);

    engine::Ref<TeskText> headerText, messageText, ReactionsText, CommentsHeadlineText, CommentsText, authorText;
    engine::Ref<engine::Image> articleImage;
    engine::Ref<TextButton> exitButton;
    engine::Ref<engine::ScrollView> contentScroll;
    // The laptop's is white.
    bool bgWhite = false;
    // The message shown, its id in three digits.
    std::string contextKey;

    // `key` is the message id in three digits; a blog post names the profile of `level` as author.
    void SetupMessage(const std::string& key, bool isBlog, int level);
    // At the intro tutorial's steps 27 (the feed) and 32 (the laptop) opening closes the callout
    // and closing moves on to the next page.
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;

    // A dialog of the variant under `parent`, filling it, closed until opened.
    static MessageFullTextModal& Create(engine::Node& parent, std::string name, UiContext ui, Variant variant);

    // Typographic double quotes (“ ” and the low „ that opens Czech and Slovak quotes) made plain.
    static std::string StraightQuotes(std::string_view text);

protected:
    void awake() override;
    void start() override;

private:
    Variant variant_;
};

} // namespace game
