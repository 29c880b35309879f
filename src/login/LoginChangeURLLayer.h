// The login screen's hidden server-zone panel, and the URL rewriting for the zone it selects.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/editbox/EditBox.h"
#include "engine/node/Layer.h"
#include "engine/scroll/TableView.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

class LoginURLServer;

/// Lets a tester point the host at a test zone: a zone (the production zone
/// or a test zone's name) and a letter, both picked from lists or, for a
/// zone, typed. The choice lives in two lists kept for the whole process, so
/// the host's `getChangeURL` sees it with or without the panel on screen.
///
/// The lists are made at first use: the production zone "正式區", selected,
/// then the developers' test zones; the letters "a" to "z" with "t" selected.
/// Each list has exactly one entry selected at any time.
///
/// A typed zone name goes into host names, so it must be a host-name label:
/// 1 to 63 lower-case letters, digits and "-", neither first nor last a
/// "-". Anything else (upper case, blanks, ".", "/", "@", ...) is refused
/// with the same message box as an empty text and changes nothing; a name
/// already listed is selected as it is (the production zone too).
///
/// The panel itself does not take touches: its tables, edit box and button
/// do, and the screen below keeps the rest.
class LoginChangeURLLayer : public engine::Layer,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
public:
    using ServerList = std::vector<engine::RefPtr<LoginURLServer>>;

    /// The production zone's name, first in the zone list.
    static constexpr const char* kProductionZoneName = "正式區";
    /// The letter selected when the lists are made.
    static constexpr const char* kDefaultLetter = "t";
    /// The longest typed zone name (a host-name label).
    static constexpr std::size_t kMaxZoneNameLength = 63;

    static LoginChangeURLLayer* create();
    LoginChangeURLLayer();
    ~LoginChangeURLLayer() override;
    bool init() override;

    /// The URL the host should request for `url` (null counts as empty).
    /// With the production zone selected it is `url`; otherwise the first
    /// production host name (in the build's order) found in it is replaced,
    /// once, by zone + "." + letter + the test domain, and a URL that then
    /// ends with "&" or "?" gains "test=" + zone + "&".
    static std::string getChangeURL(const char* url);

    // ---- The lists, shared by every panel ----

    /// The zones (the production zone first) and the letters.
    static const ServerList& getServerArray();
    static const ServerList& getServerArray2();
    /// The index of the selected zone and of the selected letter.
    static std::size_t getSelectPos();
    static std::size_t getSelectPos2();
    /// Whether `name` may be added as a typed zone (see the class comment).
    static bool isValidZoneName(std::string_view name);
    /// The build's production host names, in the order they are looked for,
    /// and the test zones' domain.
    static std::vector<std::string> getProductionHostNames();
    static std::string getTestZoneDomain();
    /// Makes the lists again as at first use: typed zones are forgotten and
    /// the production zone and "t" are selected (tests; a process starts so).
    static void resetServerLists();

    // ---- The panel ----

    /// Selects the zone (or letter) at `index` alone and refreshes; an index
    /// past the list changes nothing.
    void selectZone(std::size_t index);
    void selectLetter(std::size_t index);
    /// The confirm button: selects the zone named by the edit box, adding it
    /// when it is new; an empty or refused name shows "請輸入測試區帳號".
    void menuConfirmTouched();
    /// Re-reads the selection: the status label and both tables.
    void refresh();

    engine::Label* getStatusLabel() const { return status_.get(); }
    engine::TableView* getZoneTable() const { return zoneTable_.get(); }
    engine::TableView* getLetterTable() const { return letterTable_.get(); }
    engine::EditBox* getEditBox() const { return editBox_.get(); }
    /// Null when the button's pictures are missing.
    engine::MenuItemSprite* getConfirmButton() const { return confirm_.get(); }

    // ---- The tables ----
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    const ServerList& listOf(const engine::TableView* table) const;
    void buildContents();

    engine::RefPtr<engine::Label> status_;
    engine::RefPtr<engine::TableView> zoneTable_;
    engine::RefPtr<engine::TableView> letterTable_;
    engine::RefPtr<engine::EditBox> editBox_;
    engine::RefPtr<engine::MenuItemSprite> confirm_;
};
