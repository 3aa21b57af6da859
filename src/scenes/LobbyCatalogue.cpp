/*
 * Builds the lobby's catalogue: a hidden panel for each row of gamePanels, a panel listing all
 * products, the buttons that open them and the scrolling banner. The functions here only create
 * and lay out objects, then hand them to components such as SlotGenerator and Providers through
 * their fields, along with automation ids. BuildLobbyCatalogue makes the panels first, because
 * BuildProviderButtons finds them by name under SlotItems. The lobby screen must already hold its
 * own buttons and BannerText, which are looked up the same way. BuildProductResults reuses the
 * product list on another page.
 */
#include "scenes/LobbyCatalogue.h"

#include <array>
#include <string>

#include "app/lobby/LoadingSpinner.h"
#include "app/lobby/Providers.h"
#include "app/lobby/ScrollTextRightToLeft.h"
#include "app/lobby/SlotController.h"
#include "app/lobby/SlotGenerator.h"
#include "app/lobby/TilePress.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "scenes/AutomationId.h"
#include "scenes/SceneKit.h"

// The catalogue's panels cover the lobby below its header (y 100 to 720 of the 1280 x 720
// canvas), so the balance stays in sight: a title bar with the back and more buttons, and a
// clipped scrolling grid of tiles in the lobby's own art.
namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};

// Becomes two flags on SlotGenerator: Fishing sets IsFishing, Others sets Others, and Provider
// leaves both false.
enum class ListKind { Provider, Fishing, Others };

// One row describes one panel. The object name is also the key BuildProviderButtons searches by,
// and buttonField completes the button's id, as in "SlotController.Live22".
struct GamePanelSpec {
    const char* object;
    const char* title;
    const char* slotCode;
    ListKind kind;
    const char* lobbyButton;  // the lobby button that opens it, or null
    const char* buttonField;
};

// Rows that have a lobby button must keep the order of the fields array in BuildProviderButtons,
// which is filled by position. The last row has none, so seven panels get six buttons.
constexpr std::array<GamePanelSpec, 7> gamePanels{{
    {"Live22GamePanel", "Live22", "1001", ListKind::Provider, "Live22Button", "Live22"},
    {"PgSoftGamePanel", "PG Soft", "1002", ListKind::Provider, "PgSoftButton", "Pg"},
    {"JdbGamePanel", "JDB", "1003", ListKind::Provider, "JdbButton", "JDB"},
    {"JiliGamePanel", "JILI", "1004", ListKind::Provider, "JiliButton", "Jili"},
    {"PragmaticPlayGamePanel", "Pragmatic Play", "1005", ListKind::Provider, "PragmaticPlayButton", "PP"},
    {"FishingGamePanel", "Fishing", "", ListKind::Fishing, "FishingButton", "Fishing"},
    {"OthersGamePanel", "Games", "", ListKind::Others, nullptr, nullptr},
}};

// Offsets run from the tile's centre to the part's centre, with y growing downwards. In the 260
// high game tile the picture spans 130 - 23 - 95 = 12 to 202 and the title 208 to 252, so they do
// not overlap.
struct TileSpec {
    Vec2 size;
    Vec2 pictureOffset, pictureSize;
    Vec2 titleOffset, titleSize;
    const char* frame;
    engine::ImageFit fit;
};

// Game art fills its tile (the edges of an odd shape are cut); a product's logo is shown whole.
const TileSpec gameTile{{220, 260}, {0, -23}, {196, 190}, {0, 100}, {204, 44}, "tile_game_frame",
                        engine::ImageFit::Fill};
const TileSpec providerTile{{260, 180}, {0, -18}, {236, 120}, {0, 64}, {240, 40}, "tile_provider_frame",
                            engine::ImageFit::Fit};

// A hidden tile template: the picture comes first, so it is the tile's picture element; the
// frame is drawn over it; the root carries the button.
GameObject* TileTemplate(GameObject* panel, const std::string& name, const TileSpec& layout) {
    GameObject* tile = Node(panel, name, {0, 0}, {0, 0}, layout.size);
    tile->AddComponent<engine::Button>();
    tile->AddComponent<TilePress>();
    AddImage(Node(tile, "Picture", {0.5f, 0.5f}, layout.pictureOffset, layout.pictureSize), "tile_placeholder")->fit =
        layout.fit;
    AddImage(FillNode(tile, "Frame"), layout.frame);
    auto* title = AddText(Node(tile, "Title", {0.5f, 0.5f}, layout.titleOffset, layout.titleSize), "", 20, white);
    // Titles vary in length; a long one is cut rather than spilling over the neighbouring tile.
    title->overflow = engine::TextOverflow::Truncate;
    tile->SetActive(false);
    return tile;
}

// The position is the panel's centre: 410 - 310 = 100 and 410 + 310 = 720. Positions inside it
// count from its own top edge, not the canvas's.
GameObject* Panel(GameObject* items, const std::string& name) {
    GameObject* panel = Node(items, name, {0.5f, 0}, {0, 410}, {1280, 620});
    AddImage(panel, "bg_lobby", white, true);  // nothing of the lobby below can be tapped
    return panel;
}

// Fills the panel's top 80 units, so a list should start below that; List's default top is 85. The
// bar is returned for the caller to add its own buttons.
GameObject* TitleBar(GameObject* panel, const std::string& title) {
    GameObject* bar = Node(panel, "TitleBar", {0.5f, 0}, {0, 40}, {1280, 80});
    AddImage(bar, "panel_header");
    AddText(Node(bar, "Title", {0.5f, 0.5f}, {0, 0}, {640, 60}), title, 34, gold);
    return bar;
}

// The clipped list with its grid; returns the content that holds the tiles.
GameObject* List(GameObject* panel, const TileSpec& tile, int columns, float gap, float top = 85, float height = 530) {
    // Nodes are placed by their centre, so half the height is added to top: 85 + 265 = 350, which
    // spans 85 to 615 of the panel's 620.
    GameObject* viewport = Node(panel, "List", {0.5f, 0}, {0, top + height / 2}, {1240, height});
    GameObject* content = viewport->AddChild("Content");
    auto* grid = content->AddComponent<engine::ScrollViewGrid>();
    grid->cellSize = tile.size;
    grid->constraintCount = columns;
    grid->spacing = {gap, 20};
    // Centres the columns by splitting the leftover width. Five game tiles take 5 * 220 + 4 * 24 =
    // 1196, leaving 22 on each side; four product tiles take 4 * 260 + 3 * 40 = 1160, leaving 40.
    // The 1240 must match the viewport's width, and a wider row would make the padding negative.
    float used = columns * tile.size.x + (columns - 1) * gap;
    grid->padding = {(1240 - used) / 2, 12};
    auto* view = viewport->AddComponent<engine::ScrollView>();
    view->content = content;
    return content;
}

// Starts hidden; the list component that receives it decides when it shows. Callers create it
// after the list so that it is drawn over the tiles.
GameObject* LoadingPanel(GameObject* panel) {
    GameObject* loading = Node(panel, "LoadingPanel", {0.5f, 0.5f}, {0, 40}, {520, 220});
    AddImage(loading, "panel_prompt");
    GameObject* mark = Node(loading, "Spinner", {0.5f, 0.5f}, {0, -28}, {96, 96});
    AddImage(mark, "icon_loading");
    mark->AddComponent<LoadingSpinner>();
    AddText(Node(loading, "Text", {0.5f, 0.5f}, {0, 62}, {440, 40}), "Loading...", 26);
    loading->SetActive(false);
    return loading;
}

GameObject* BuildGamePanel(GameObject* items, const GamePanelSpec& panelDef) {
    GameObject* panel = Panel(items, panelDef.object);
    auto* list = panel->AddComponent<SlotGenerator>();
    // Empty for the fishing and others lists, which are told apart by the flags below instead.
    list->SlotCode = panelDef.slotCode;
    list->items = "20";
    list->IsFishing = panelDef.kind == ListKind::Fishing;
    list->Others = panelDef.kind == ListKind::Others;
    WIRE_FIELD(list, gamepanel, panel);

    GameObject* bar = TitleBar(panel, panelDef.title);
    BIND_OPERATION(AddButton(Node(bar, "BackButton", {0, 0.5f}, {80, 0}, {120, 80}), "btn_back"), list, back);
    BIND_OPERATION(AddButton(Node(bar, "MoreButton", {1, 0.5f}, {-150, 0}, {240, 72}), "btn_more"), list, LoadMoreGames);

    WIRE_FIELD(list, SlotCreationPoint, List(panel, gameTile, 5, 24));
    // The template hangs on the panel rather than in the scrolling content, so the grid does not
    // count it as a tile.
    WIRE_FIELD(list, SlotTemplate, TileTemplate(panel, "GameTile", gameTile));
    WIRE_FIELD(list, LoadingPanel, LoadingPanel(panel));
    // Hidden only once it is complete; its lobby button shows it.
    panel->SetActive(false);
    return panel;
}

// A product list's tiles, loading and error panels inside its panel; ids under this prefix.
Providers* ProductList(GameObject* panel, const std::string& ids, float top, float height) {
    // The id prefix is a parameter because this list is built in more than one place, and fixed
    // ids would collide.
    auto* list = panel->AddComponent<Providers>();
    list->LiveCasinoTransform = Wire(List(panel, providerTile, 4, 40, top, height), ids + ".LiveCasinoTransform");
    list->LiveCasinoTemplate = Wire(TileTemplate(panel, "ProviderTile", providerTile), ids + ".LiveCasinoTemplate");
    list->LoadingPanel = Wire(LoadingPanel(panel), ids + ".LoadingPanel");

    GameObject* error = Node(panel, "ErrorPanel", {0.5f, 0.5f}, {0, 40}, {560, 320});
    // The last argument makes the image take taps, so the tiles behind an open error cannot be
    // pressed.
    AddImage(error, "panel_error", white, true);
    GameObject* text = Node(error, "ErrorText", {0.5f, 0.5f}, {0, 70}, {480, 80});
    list->ErrorText = AddText(text, "", 26);
    // The field holds the text component while the id belongs to its object, so the two are set
    // separately.
    Wire(text, ids + ".ErrorText");
    GameObject* close = Node(error, "CloseButton", {1, 0}, {-30, 30}, {72, 72});
    // Closing only hides the panel. ErrorPanel still points to it, so the list can show it again.
    OnClick(AddButton(close, "btn_close"), [error] { error->SetActive(false); });
    error->SetActive(false);
    list->ErrorPanel = Wire(error, ids + ".ErrorPanel");
    return list;
}

GameObject* BuildProvidersPanel(GameObject* items) {
    GameObject* panel = Panel(items, "ProvidersPanel");
    GameObject* bar = TitleBar(panel, "All Games");
    GameObject* back = Node(bar, "ProvidersBackButton", {0, 0.5f}, {80, 0}, {120, 80});
    // No component operation is involved here, unlike the game panels, whose back button calls
    // SlotGenerator's back.
    OnClick(AddButton(back, "btn_back"), [panel] { panel->SetActive(false); });
    ProductList(panel, "Providers", 85, 530);
    panel->SetActive(false);
    return panel;
}

void BuildProviderButtons(GameObject* screen, GameObject* items) {
    auto* row = FillNode(screen, "ProviderButtons")->AddComponent<SlotController>();
    // Same order as the rows of gamePanels that have a lobby button; a new button needs an entry
    // in both.
    GameObject** fields[] = {&row->Live22, &row->Pg, &row->JDB, &row->Jili, &row->PP, &row->Fishing};
    std::size_t next = 0;
    for (const auto& panelDef : gamePanels) {
        if (!panelDef.lobbyButton) continue;
        GameObject* button = screen->FindDescendant(panelDef.lobbyButton);
        GameObject* panel = items->FindDescendant(panelDef.object);
        // A lobby screen without this button simply gets no link to the panel.
        if (!button || !panel) continue;
        *fields[next++] = Wire(button, std::string("SlotController.") + panelDef.buttonField);
        OnClick(button->GetComponent<engine::Button>(), [panel] { panel->SetActive(true); });
    }
    GameObject* all = Node(screen, "AllGamesButton", {0, 0}, {612, 478}, {112, 205});
    // Used without a null check, so BuildProvidersPanel must have run on the same items object.
    GameObject* providers = items->FindDescendant("ProvidersPanel");
    OnClick(AddButton(all, "btn_all_games"), [providers] { providers->SetActive(true); });
}

void BuildMarquee(GameObject* screen) {
    GameObject* banner = screen->FindDescendant("BannerText");
    // The banner is optional, but it needs a parent, which serves as the area the text scrolls
    // through.
    if (!banner || !banner->parent()) return;
    GameObject* bar = banner->parent();
    // The text's left edge sits at the view's left edge plus its x.
    banner->rect.anchorMin = banner->rect.anchorMax = {0, 0.5f};
    banner->rect.pivot = {0, 0.5f};
    auto* marquee = banner->AddComponent<ScrollTextRightToLeft>();
    marquee->ScrollText = banner->GetComponent<engine::Text>();
    marquee->viewArea = bar;
    // Placed beside the bar, not inside it, and measured from the bar's x so it moves along with
    // it. With the bar at x 0 the button spans 489 to 541 right of the centre.
    GameObject* copy = Node(bar->parent(), "CopyScrollText", {0.5f, 0}, {bar->rect.position.x + 515, 130}, {52, 52});
    BIND_OPERATION(AddButton(copy, "btn_copy"), marquee, CopyScrollText);
}

}  // namespace

// The page's name keeps the ids apart: a page called "Hot" gets "Providers[Hot].LoadingPanel".
// Each call adds another list, so call it once per page; showing and hiding the page is left to
// the caller.
Providers* BuildProductResults(GameObject* page, float top, float height) {
    return ProductList(page, "Providers[" + page->name + "]", top, height);
}

// The panels go under the canvas rather than the screen, in a node of their own that fills it.
void BuildLobbyCatalogue(GameObject* canvas, GameObject* screen) {
    GameObject* items = FillNode(canvas, "SlotItems");
    BuildProvidersPanel(items);
    for (const auto& panelDef : gamePanels) BuildGamePanel(items, panelDef);
    BuildProviderButtons(screen, items);
    BuildMarquee(screen);
}

}  // namespace scenes
