#pragma once
// The coding screen's panels joined to it: a node clicked in a slot opens its description and
// values, a filter entry's colour image opens the colours, the codex announces a save's medals on
// the screen's notice line, and the screen's "close the panels" closes both.
namespace game {

class TitleController;
struct UiContext;

// Joins the coding screen, the feed, the node dialog and the codex that `controller` refers to;
// what is missing is left out (one log line).
void ConnectCodingPanels(TitleController& controller, const UiContext& ui);

} // namespace game
