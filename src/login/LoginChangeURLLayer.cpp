/*
 * Lets a tester choose which zone's servers the login addresses point to, and rewrites addresses
 * to match. The choice lives in two process-wide lists, zones and letters, so it outlasts the
 * panel and getChangeURL() works without one. Touching a row or confirming a typed name goes
 * through selectZone() or selectLetter(), which move the selection and call refresh() to renew the
 * status line and both tables. Position 0 of the zones is production, and while it is selected
 * addresses stay unchanged.
 */
#include "login/LoginChangeURLLayer.h"

#include "core/BuildSettings.h"
#include "engine/node/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "login/LoginURLServer.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/QnSprite.h"
#include "toolkit/TextUtility.h"

namespace {

/// The developers' test zones, after the production zone.
constexpr const char* kZoneTestZoneNames[] = {
    "alpha",  "bravo", "charlie", "delta", "echo",     "foxtrot", "golf", "hotel",  "india",
    "juliet", "kilo",  "lima",    "mike",  "november", "oscar",   "papa", "quebec",
};
// Production takes position 0, so these names fill 1 to 17 and typed ones follow from 18.
static_assert(std::size(kZoneTestZoneNames) == 17);

// Layout in the 432 x 288 design space, shifted by half the extra visible size.
constexpr engine::Point kZoneStatusAt{216, 268};
constexpr double kZoneStatusFontSize = 14;
constexpr engine::Point kZoneTableAt{40, 50};
constexpr engine::Size kZoneTableSize{150, 192};
constexpr engine::Point kZoneLetterTableAt{200, 50};
constexpr engine::Size kZoneLetterTableSize{40, 192};
// Both tables are 192 high, so 192 / 24 = 8 rows show at once.
constexpr double kZoneCellHeight = 24;
constexpr double kZoneCellFontSize = 14;
constexpr double kZoneCellInset = 6;
constexpr engine::Point kZoneEditBoxAt{336, 200};
constexpr engine::Size kZoneEditBoxSize{170, 24};
constexpr double kZoneEditBoxFontSize = 14;
constexpr engine::Point kZoneConfirmAt{336, 150};
constexpr double kZoneConfirmFontSize = 16;
constexpr engine::Color4B kZoneBackdrop{0, 0, 0, 200};
constexpr engine::Color4B kZoneEditBoxBackground{255, 255, 255, 255};
constexpr engine::Color3B kZoneSelectedColour{255, 210, 0};
constexpr engine::Color3B kZoneRowColour{255, 255, 255};
constexpr int kZoneCellLabelTag = 1;

struct ZoneLists {
    LoginChangeURLLayer::ServerList zones;
    LoginChangeURLLayer::ServerList letters;
};

// Builds both lists in their starting state, with one selected entry for the zones and the default
// letter marked among a to z. Also serves resetServerLists().
ZoneLists makeZoneLists()
{
    ZoneLists lists;
    // Retained by the lists alone: they outlive every frame's pool.
    const auto entry = [](std::string name, bool selected) {
        return engine::RefPtr<LoginURLServer>::adopt(new LoginURLServer(std::move(name), selected));
    };
    // Must stay first: getChangeURL() and refresh() recognise production by its position 0, not by
    // its name.
    lists.zones.push_back(entry(LoginChangeURLLayer::kProductionZoneName, true));
    for (const char* name : kZoneTestZoneNames)
        lists.zones.push_back(entry(name, false));
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string name(1, letter);
        lists.letters.push_back(entry(name, name == LoginChangeURLLayer::kDefaultLetter));
    }
    return lists;
}

ZoneLists& zoneLists()
{
    // Built on first use and kept until the program ends, so the selection and the typed zones
    // survive closing the panel.
    static ZoneLists lists = makeZoneLists();
    return lists;
}

std::size_t selectedIndex(const LoginChangeURLLayer::ServerList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getSelected()) return i;
    }
    // With nothing selected the first entry counts, which for the zones means production.
    return 0;
}

// Sets the flag on the whole list, so the old selection is cleared in the same pass. An index past
// the end would leave nothing selected; the callers check the range first.
void selectOnly(LoginChangeURLLayer::ServerList& list, std::size_t index)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->setSelected(i == index);
}

// Compares plain character ranges, so the result does not depend on the locale. Capitals, dots and
// underscores are refused.
bool isZoneNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

// ---- The lists ----

const LoginChangeURLLayer::ServerList& LoginChangeURLLayer::getServerArray()
{
    return zoneLists().zones;
}

const LoginChangeURLLayer::ServerList& LoginChangeURLLayer::getServerArray2()
{
    return zoneLists().letters;
}

std::size_t LoginChangeURLLayer::getSelectPos()
{
    return selectedIndex(zoneLists().zones);
}

std::size_t LoginChangeURLLayer::getSelectPos2()
{
    return selectedIndex(zoneLists().letters);
}

void LoginChangeURLLayer::resetServerLists()
{
    // Assigns into the same object, so references to the lists stay valid, but typed zones vanish
    // and the selection returns to its start. A panel that is open is not refreshed by this.
    zoneLists() = makeZoneLists();
}

// Accepts what can stand as one label of a host name: "bravo-2" passes, while "-bravo", "Bravo"
// and "a.b" fail.
bool LoginChangeURLLayer::isValidZoneName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxZoneNameLength) return false;
    if (name.front() == '-' || name.back() == '-') return false;
    for (char c : name) {
        if (!isZoneNameCharacter(c)) return false;
    }
    return true;
}

// Splits the comma-separated setting and keeps its order, which getChangeURL() relies on when it
// looks for a match.
std::vector<std::string> LoginChangeURLLayer::getProductionHostNames()
{
    std::vector<std::string> names;
    std::string_view rest = build_settings::kProductionHostNames;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Without a comma this takes the whole rest. "a,,b" gives "a", then an empty piece that is
        // skipped, then "b".
        const std::string_view name = rest.substr(0, comma);
        if (!name.empty()) names.emplace_back(name);
        // An empty rest ends the loop after the last name; adding 1 to npos would wrap to 0 and
        // repeat that name for ever.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return names;
}

std::string LoginChangeURLLayer::getTestZoneDomain()
{
    return build_settings::kTestZoneDomain;
}

// Moves an address to the selected test zone. With zone "bravo" and letter "c" the host becomes
// "bravo.c" followed directly by the test domain, and an address ending in "?" gains
// "test=bravo&". A null address is treated as empty.
std::string LoginChangeURLLayer::getChangeURL(const char* url)
{
    std::string text = url ? url : "";
    const std::size_t zoneIndex = getSelectPos();
    if (zoneIndex == 0) return text;
    const std::string& zone = getServerArray()[zoneIndex]->getName();
    const std::string& letter = getServerArray2()[getSelectPos2()]->getName();
    // The order of the list decides which host matches, not the position in the address. If one
    // name contains another, the longer has to come first, or just a part of it would be replaced.
    for (const std::string& host : getProductionHostNames()) {
        const std::size_t at = text.find(host);
        if (at == std::string::npos) continue;
        text.replace(at, host.size(), zone + "." + letter + getTestZoneDomain());
        // One replacement is enough; going on could match a host name inside the text just
        // inserted.
        break;
    }
    // Applies even if no host matched. The closing "&" leaves the address ready for the caller's
    // next parameter.
    if (!text.empty() && (text.back() == '&' || text.back() == '?')) text += "test=" + zone + "&";
    return text;
}

// ---- The panel ----

LoginChangeURLLayer* LoginChangeURLLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginChangeURLLayer>();
    return layer->init() ? layer : nullptr;
}

LoginChangeURLLayer::LoginChangeURLLayer() = default;

LoginChangeURLLayer::~LoginChangeURLLayer()
{
    // The tables outlive the panel only in an autorelease pool, never its callbacks.
    for (engine::TableView* table : {zoneTable_.get(), letterTable_.get()}) {
        // Null when init() failed before the contents were built.
        if (!table) continue;
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

bool LoginChangeURLLayer::init()
{
    if (!Layer::init()) return false;
    buildContents();
    // Runs after both tables are stored, because listOf() tells them apart by letterTable_.
    refresh();
    return true;
}

void LoginChangeURLLayer::buildContents()
{
    // Half the extra size goes on either side: with 80 more in width, x 216 moves to 256, the
    // middle of 512.
    const double shiftX = CodeUtility::nScreen_Bonus_Width * 0.5;
    const double shiftY = CodeUtility::nScreen_Bonus_Height * 0.5;
    const auto place = [shiftX, shiftY](engine::Point at) {
        return engine::Point{at.x + shiftX, at.y + shiftY};
    };
    const char* font = TextUtility::getDefaultFontname(false);

    // Over the whole visible area, so the login panel's pictures do not show through the lists.
    addChild(engine::LayerColor::create(kZoneBackdrop, 432 + CodeUtility::nScreen_Bonus_Width,
                                        288 + CodeUtility::nScreen_Bonus_Height));

    status_ = engine::Label::create("", font, kZoneStatusFontSize);
    status_->setPosition(place(kZoneStatusAt));
    addChild(status_.get());

    zoneTable_ = engine::TableView::create(this, kZoneTableSize);
    letterTable_ = engine::TableView::create(this, kZoneLetterTableSize);
    zoneTable_->setPosition(place(kZoneTableAt));
    letterTable_->setPosition(place(kZoneLetterTableAt));
    for (engine::TableView* table : {zoneTable_.get(), letterTable_.get()}) {
        // The panel is both data source and delegate of the two tables, hence the destructor
        // detaches it from both roles.
        table->setDelegate(this);
        addChild(table);
    }

    editBox_ = engine::EditBox::create(kZoneEditBoxSize, engine::LayerColor::create(kZoneEditBoxBackground));
    editBox_->setPosition(place(kZoneEditBoxAt));
    editBox_->setFont(font, kZoneEditBoxFontSize);
    editBox_->setFontColor(engine::Color3B{0, 0, 0});
    editBox_->setPlaceHolder("自行輸入測試區");
    // A typed name becomes part of a host name: no capitals offered, nothing remembered.
    editBox_->setInputMode(engine::EditBoxInputMode::SingleLine);
    editBox_->setInputFlag(engine::EditBoxInputFlag::Sensitive);
    addChild(editBox_.get());

    // The button is a bare face with its word written over it.
    const auto face = [font](const char* frame) -> engine::Node* {
        // A missing picture means no button, yet the panel still opens and its lists can be used.
        if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) return nullptr;
        engine::Label* word = engine::Label::create(LocalizedStringFromTable("確認", "commonString"), font,
                                                    kZoneConfirmFontSize);
        return QnSprite::createWithSpriteFrameNameNode(frame, word, 0, 0);
    };
    engine::Node* normal = face("BT_send_01.png");
    engine::Node* pressed = face("BT_send_02.png");
    confirm_ = normal ? engine::MenuItemSprite::create(normal, pressed,
                                                       [this](engine::MenuItem*) { menuConfirmTouched(); })
                      : nullptr;
    if (confirm_) {
        confirm_->setPosition(place(kZoneConfirmAt));
        engine::Menu* menu = engine::Menu::createWithItem(confirm_.get());
        // With the menu at the origin, the button's position is in the panel's own coordinates.
        menu->setPosition(engine::Point{});
        addChild(menu);
    }
}

void LoginChangeURLLayer::selectZone(std::size_t index)
{
    ServerList& zones = zoneLists().zones;
    // Leaves the selection as it was, since selectOnly() would clear it for an index outside the
    // list.
    if (index >= zones.size()) return;
    selectOnly(zones, index);
    refresh();
}

// The letter is kept while production is selected, but has no effect on addresses until a test
// zone is chosen.
void LoginChangeURLLayer::selectLetter(std::size_t index)
{
    ServerList& letters = zoneLists().letters;
    if (index >= letters.size()) return;
    selectOnly(letters, index);
    refresh();
}

// Selects the typed zone, adding it first if it is new. An empty or badly formed name brings up a
// message and changes nothing.
void LoginChangeURLLayer::menuConfirmTouched()
{
    const std::string name = editBox_ ? editBox_->getText() : std::string();
    ServerList& zones = zoneLists().zones;
    // Looking through the list first keeps names unique: typing "bravo" again selects its row
    // instead of adding a second one.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!name.empty() && zones[i]->getName() == name) {
            selectZone(i);
            return;
        }
    }
    if (!isValidZoneName(name)) {
        engine::showMessageBox("請輸入測試區帳號", "", LocalizedStringFromTable("確認", "commonString"));
        return;
    }
    // Added unselected, so that selectZone() moves the mark and reloads the tables with the new
    // row. The first typed name lands at position 18.
    zones.push_back(engine::RefPtr<LoginURLServer>::adopt(new LoginURLServer(name, false)));
    selectZone(zones.size() - 1);
}

// Brings the status line and both tables in line with the lists; whatever changes a selection has
// to call it afterwards. The members are checked for null, so it can run before the contents
// exist.
void LoginChangeURLLayer::refresh()
{
    const std::size_t zone = getSelectPos();
    if (status_) {
        std::string text = "現在是:";
        // Production shows its name alone, as the letter plays no part there; a test zone reads
        // like "bravo.c".
        text += zone == 0
                    ? std::string(kProductionZoneName)
                    : getServerArray()[zone]->getName() + "." + getServerArray2()[getSelectPos2()]->getName();
        status_->setString(text);
    }
    // Both tables are reloaded, because the highlight is set when a row is filled.
    if (zoneTable_) zoneTable_->reloadData();
    if (letterTable_) letterTable_->reloadData();
}

// ---- The tables ----

const LoginChangeURLLayer::ServerList& LoginChangeURLLayer::listOf(const engine::TableView* table) const
{
    // A table that is not the letter table counts as the zone table.
    return table == letterTable_.get() ? getServerArray2() : getServerArray();
}

unsigned LoginChangeURLLayer::numberOfCellsInTableView(engine::TableView* table)
{
    return static_cast<unsigned>(listOf(table).size());
}

engine::Size LoginChangeURLLayer::cellSizeForTable(engine::TableView* table)
{
    // Rows span the table's width, so one rule serves both tables; a null table gives width 0.
    const engine::Size view = table ? table->getViewSize() : engine::Size{};
    return {view.width, kZoneCellHeight};
}

// Fills a row from the list behind the table, reusing a scrolled-off cell when there is one. A
// position past the end gives null.
engine::TableViewCell* LoginChangeURLLayer::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const ServerList& list = listOf(table);
    if (idx >= list.size()) return nullptr;
    engine::TableViewCell* cell = table->dequeueCell();
    engine::Label* label = nullptr;
    if (cell) {
        // The tag finds the label made when the cell was new, so a reused cell does not collect a
        // second one.
        label = dynamic_cast<engine::Label*>(cell->getChildByTag(kZoneCellLabelTag));
    } else {
        cell = engine::TableViewCell::create();
    }
    if (!label) {
        label = engine::Label::create("", TextUtility::getDefaultFontname(false), kZoneCellFontSize);
        // Anchored at the middle of its left edge, so names of different length start at the same
        // inset.
        label->setAnchorPoint(engine::Point{0, 0.5});
        label->setPosition(engine::Point{kZoneCellInset, kZoneCellHeight / 2});
        label->setTag(kZoneCellLabelTag);
        cell->addChild(label);
    }
    // Text and colour are set on reused cells too, since those still show the row they held
    // before.
    label->setString(list[idx]->getName());
    label->setColor(list[idx]->getSelected() ? kZoneSelectedColour : kZoneRowColour);
    return cell;
}

// Passes the touched row's position to the matching selection, which refreshes the panel. A touch
// from an unknown table is ignored, unlike in listOf(), where it would count as the zone table.
void LoginChangeURLLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell)
{
    if (!cell) return;
    if (table == letterTable_.get()) {
        selectLetter(cell->getIdx());
    } else if (table == zoneTable_.get()) {
        selectZone(cell->getIdx());
    }
}
