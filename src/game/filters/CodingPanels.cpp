/*
 * Connects separately built parts by listeners, so that the coding screen needs no knowledge of
 * its panels. A clicked node travels as a pool index to the value dialog, and the chosen value
 * returns through a callback to SetNodeValue. It also places the tutorial's hooks in the value
 * list, hands the codex its notice line and turns each new entry's colour image into a button.
 * Call it once the screens and dialogs exist and before filter entries are created, because
 * earlier entries get no colour button.
 */
#include "game/filters/CodingPanels.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ColorsPanel.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/ui/TextButton.hpp"

namespace game {

void ConnectCodingPanels(TitleController& controller, const UiContext& ui) {
    CodingScreen* screen = controller.codingScreen.get();
    NodeDescriptionAndValueSelectionModal* dialog = controller.nodeDescriptionAndValueSelectionModal.get();
    CodexModal* codex = controller.codexModal.get();
    // These three are required: if one is missing, nothing at all is connected. The feed is looked
    // up later and may be absent.
    if (!screen || !dialog || !codex) {
        engine::Log::errorf("ConnectCodingPanels: the coding screen, the node dialog or the codex is missing");
        return;
    }
    engine::Ref<CodingScreen> coding(*screen);
    engine::Ref<NodeDescriptionAndValueSelectionModal> values(*dialog);
    ColorsPanel& panel = ColorsPanel::Create(screen->node(), ui, controller.filters);
    engine::Ref<ColorsPanel> colours(panel);

    screen->onNodeClick.addListener([coding, values](int poolIndex) {
        if (!coding || !values) return;
        engine::Ref<Drop> node(coding->poolNode(poolIndex));
        // The callback runs when a value is picked, possibly much later, so it tests the screen
        // and the node again.
        values->Open(poolIndex, node->nodeTypeKeyword, node->nodeValueIndex, [coding, node](int valueIndex) {
            if (coding && node) coding->SetNodeValue(*node, valueIndex);
        });
    });
    screen->onClosePanels.addListener([values, colours] {
        if (values && values->dropdownValuesPanel->shown()) values->dropdownValuesPanel->Deactivate(false);
        if (colours) colours->Deactivate();
    });
    // At tutorial step 20 the list points at the value the tutorial asks for.
    ValuesPanel& list = *dialog->dropdownValuesPanel;
    // Answers the row to point at, or -1 for no pointer. The row depends on the language, as
    // tutorialValueIndex shows.
    list.tutorialRow = [&controller](const std::string& keyword) {
        if (controller.NewSettings["tutorials"] != "true" || controller.tutorialStep != 20 ||
            keyword != CodingScreen::kTutorialNodeType) {
            return -1;
        }
        // The list now shows the way itself.
        if (LevelView* level = controller.levelView) level->closeTutorialInstruction();
        return CodingScreen::tutorialValueIndex(controller.NewSettings["language"]);
    };
    list.onTutorialPick = [&controller](int, bool pointed) {
        LevelView* level = controller.levelView;
        if (pointed) {
            if (level) level->showTutorialMessage("20");
            return;
        }
        // A pick other than the pointed row sends the tutorial back to step 18, the step at which
        // a node is dropped into a slot.
        controller.tutorialStep = 18;
        if (level) level->requestTutorialInstruction(0.5f);
        engine::Log::infof("Coding Screen Tutorial FEAR NOT SELECTED - tutorial step: ", controller.tutorialStep);
    };
    codex->unlockNotice = screen->tutorialText;
    // The text's parent is the row that is hidden by default, so the codex has to move and show
    // that row rather than the text alone.
    codex->unlockNoticeRect = *screen->tutorialText->node().parent();

    // Each entry's colour image is a button (pointer, touch and keyboard) that opens the colours.
    screen->onFilterEntryCreated.addListener([coding, colours, ui](int index) {
        // A deleted filter leaves an empty entry behind, hence the null test below. The same habit
        // keeps the captured index valid for the life of the entry.
        if (!coding || !colours || index >= static_cast<int>(coding->filterObjectsListCodeScreen.size())) return;
        engine::Node* entry = coding->filterObjectsListCodeScreen[static_cast<size_t>(index)].get();
        engine::Node* image = entry ? entry->find("colour") : nullptr;
        if (!image) return;
        TextButton& button = TextButton::Create(*image, "colourButton", "", ui, {64, 64}, TextButton::Backdrop::None);
        engine::Ref<engine::Image> picture(*image->getComponent<engine::Image>());
        button.onClick.addListener([colours, picture, index] {
            if (colours && picture) colours->Activate(index, *picture);
        });
    });
    if (MessagesFilteringScreen* feed = controller.messagesFilteringScreen.get()) {
        engine::Ref<MessagesFilteringScreen> list(*feed);
        panel.onFilterRecoloured.addListener([list](int) {
            if (list) list->RefreshFilterList();
        });
    }
}

} // namespace game
