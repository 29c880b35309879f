// The server-zone panel: its two lists, choosing and typing a zone, names that must never reach a
// host name, the URL rewriting for the chosen zone, and the login scene that opens the panel.
#include "login/LoginTestSupport.h"
#include "support/GameFixture.h"

#include "login/LoginChangeURLLayer.h"

#include "core/NotificationNames.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/MenuItem.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "login/LoginURLServer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::RecordingMessageBox;

// The zone list, the letter list and both selected positions are static in the panel class, so
// they outlive a panel and are shared by the next one. Tests therefore read the selection through
// static calls, and the fixture resets it around each test.
class LoginChangeURLLayerTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        LoginChangeURLLayer::resetServerLists();
    }
    void TearDown() override
    {
        // Drops zones typed by this test, so a later test that counts rows or expects production
        // to be selected starts from the built-in lists.
        LoginChangeURLLayer::resetServerLists();
        GameFixture::TearDown();
    }

    // Calls are recorded instead of shown, so a test can count the boxes. The reference cast
    // throws std::bad_cast if another backend is installed.
    static const RecordingMessageBox& boxes()
    {
        return dynamic_cast<const RecordingMessageBox&>(engine::getMessageBoxBackend());
    }
    /// Types `name` into the panel's edit box and confirms it.
    static void typeAndConfirm(LoginChangeURLLayer& panel, const std::string& name)
    {
        // Confirm reads its name from the edit box, so the text has to be set first. This is the
        // same path a player's typing takes, including the check of the name.
        panel.getEditBox()->setText(name);
        panel.menuConfirmTouched();
    }
    static std::string selectedZone()
    {
        // The position indexes the list without a bounds check, so this relies on the panel
        // keeping its position inside the list.
        return LoginChangeURLLayer::getServerArray()[LoginChangeURLLayer::getSelectPos()]->getName();
    }
    static std::string selectedLetter()
    {
        return LoginChangeURLLayer::getServerArray2()[LoginChangeURLLayer::getSelectPos2()]->getName();
    }
    // Counts the entries' own selected flags, which are kept apart from the selected position. A
    // result of 1 shows that the previous entry was unmarked when a new one was chosen.
    static std::size_t selectedCount(const LoginChangeURLLayer::ServerList& list)
    {
        std::size_t count = 0;
        for (const auto& entry : list)
            count += entry->getSelected() ? 1 : 0;
        return count;
    }
    /// The build's first and second production host names and the test domain.
    static std::string host(std::size_t index)
    {
        // at() throws if the build lists too few host names, so a short list ends the test instead
        // of reading past the end.
        return LoginChangeURLLayer::getProductionHostNames().at(index);
    }
    // The tests put this straight after the zone's letter, as in "qa7.t" + domain(), and add no
    // separator of their own.
    static std::string domain() { return LoginChangeURLLayer::getTestZoneDomain(); }
};

TEST_F(LoginChangeURLLayerTest, TheListsStartWithProductionAndSeventeenTestZonesAndTheLetterT)
{
    const auto& zones = LoginChangeURLLayer::getServerArray();
    // One production entry plus seventeen test zones; the ASSERT guards the indexing below.
    ASSERT_EQ(zones.size(), 18u);
    EXPECT_EQ(zones[0]->getName(), "正式區");
    EXPECT_TRUE(zones[0]->getSelected());
    std::set<std::string> names;
    // Starts at 1 because entry 0 is production, which is not a test zone and never becomes part
    // of a host name.
    for (std::size_t i = 1; i < zones.size(); ++i) {
        EXPECT_TRUE(LoginChangeURLLayer::isValidZoneName(zones[i]->getName())) << zones[i]->getName();
        names.insert(zones[i]->getName());
    }
    // The set drops duplicates, so 17 names left from 17 entries means that no two are equal.
    EXPECT_EQ(names.size(), 17u) << "the test zones' names differ";
    EXPECT_EQ(selectedCount(zones), 1u);

    const auto& letters = LoginChangeURLLayer::getServerArray2();
    ASSERT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.front()->getName(), "a");
    EXPECT_EQ(letters.back()->getName(), "z");
    EXPECT_EQ(selectedLetter(), "t");
    EXPECT_EQ(selectedCount(letters), 1u);
    EXPECT_GE(LoginChangeURLLayer::getProductionHostNames().size(), 2u) << "the rewriting cases need two";
}

TEST_F(LoginChangeURLLayerTest,
       AHandTypedZoneWithTheLetterTRewritesTheHostAndMarksAQueryEndingInAQuestionMark)
{
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    // The name is not a built-in one, so confirming adds it to the list and selects it; the letter
    // is still the t set by the reset.
    typeAndConfirm(*panel, "qa7");
    ASSERT_EQ(selectedZone(), "qa7");
    ASSERT_EQ(selectedLetter(), "t");
    const std::string url = "https://" + host(0) + "/login.php?";
    // Two changes happen here: the production host becomes "qa7.t" plus the test domain, and,
    // because the address ends in "?", "test=qa7&" is appended. The closing "&" leaves the query
    // open for the caller's next parameter.
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL(url.c_str()),
              "https://qa7.t" + domain() + "/login.php?test=qa7&");

    // Entry 0 is production, and going back to it must return the address untouched, with neither
    // change applied.
    panel->selectZone(0);
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL(url.c_str()), url);
}

// One address before and after rewriting. Both texts hold marks in place of the real host names
// and domain, because those come from the build and must not be spelled out in the table.
struct RewriteCase {
    const char* name;
    const char* zone; ///< a listed zone's name, or "" for production
    const char* letter;
    const char* url; ///< "{0}", "{1}": the production host names; "{D}": the test domain
    const char* expected;
};

// Replaces each mark wherever it stands, so "{0}" in a query is filled in as well as the one in
// the host. It needs at least two host names, since at(1) throws otherwise.
std::string expand(std::string text, const std::vector<std::string>& hosts, const std::string& testDomain)
{
    // The first element names its pair type so that the compiler can deduce the list's type; the
    // other two are converted to it.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", hosts.at(0)},
                                      {"{1}", hosts.at(1)},
                                      {"{D}", testDomain}}) {
        // The search resumes after the inserted value, so a value that happened to contain its own
        // mark could not make the loop run forever.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

TEST_F(LoginChangeURLLayerTest, RewritesUrlsForTheSelectedZone)
{
    // The less obvious cases: just the first occurrence of a host name is replaced, so "back={0}"
    // in a query survives. The build's first name is searched for across the whole address before
    // the second, so with {1} as the host and {0} in the query it is the query that changes. An
    // unknown host is kept, yet an open query still gets its "test=" parameter. An address ending
    // in neither "?" nor "&" gets none.
    const RewriteCase cases[] = {
        {"production keeps a query", "", "t", "https://{0}/login.php?", "https://{0}/login.php?"},
        {"production keeps any letter", "", "b", "https://{0}/a?b=1&", "https://{0}/a?b=1&"},
        {"a query ending in ?", "alpha", "t", "https://{0}/login.php?",
         "https://alpha.t{D}/login.php?test=alpha&"},
        {"a query ending in &", "alpha", "t", "https://{0}/api?a=1&",
         "https://alpha.t{D}/api?a=1&test=alpha&"},
        {"no open query", "alpha", "t", "https://{0}/pic/H-1.png", "https://alpha.t{D}/pic/H-1.png"},
        {"another letter", "bravo", "c", "http://{1}/x?", "http://bravo.c{D}/x?test=bravo&"},
        {"only the first place of the name", "alpha", "t", "https://{0}/r?back={0}&",
         "https://alpha.t{D}/r?back={0}&test=alpha&"},
        {"the build's first name is looked for first", "alpha", "t", "https://{1}/?u={0}",
         "https://{1}/?u=alpha.t{D}"},
        {"an unknown host keeps its name", "alpha", "t", "https://other.example.org/x?",
         "https://other.example.org/x?test=alpha&"},
        {"an empty url", "alpha", "t", "", ""},
    };
    const std::vector<std::string> hosts = LoginChangeURLLayer::getProductionHostNames();
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    for (const RewriteCase& c : cases) {
        // An empty zone in the table stands for production, which is selected by typing its name
        // like any other zone.
        typeAndConfirm(*panel, *c.zone ? c.zone : LoginChangeURLLayer::kProductionZoneName);
        // The selection carries over from case to case, so zone and letter are both set each time;
        // after "bravo" with c, the next case has to go back to t.
        for (std::size_t i = 0; i < LoginChangeURLLayer::getServerArray2().size(); ++i) {
            if (LoginChangeURLLayer::getServerArray2()[i]->getName() == c.letter) panel->selectLetter(i);
        }
        const std::string url = expand(c.url, hosts, domain());
        EXPECT_EQ(LoginChangeURLLayer::getChangeURL(url.c_str()), expand(c.expected, hosts, domain()))
            << c.name;
    }
    // The last case leaves alpha selected, so null is tried here with a test zone in force, not
    // production.
    EXPECT_EQ(LoginChangeURLLayer::getChangeURL(nullptr), "") << "null counts as empty";
    // No box means that each name typed by the loop was accepted, so no case ran with a zone left
    // over from the one before.
    EXPECT_TRUE(boxes().calls().empty());
}

TEST_F(LoginChangeURLLayerTest, ATouchedRowIsTheOnlySelectedOneOfItsListAndTheLabelFollows)
{
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    EXPECT_EQ(panel->getStatusLabel()->getString(), "現在是:正式區");

    engine::TableView* zones = panel->getZoneTable();
    // A table returns null for a row that is not in view, so the cell is checked before it is
    // handed to the panel.
    ASSERT_NE(zones->cellAtIndex(2), nullptr);
    // The panel handles both tables in one callback and tells them apart by the first argument, so
    // the matching table must be passed along with the cell.
    panel->tableCellTouched(zones, zones->cellAtIndex(2));
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 2u);
    EXPECT_EQ(selectedCount(LoginChangeURLLayer::getServerArray()), 1u);
    EXPECT_EQ(panel->getStatusLabel()->getString(), "現在是:" + selectedZone() + ".t");

    engine::TableView* letters = panel->getLetterTable();
    ASSERT_NE(letters->cellAtIndex(0), nullptr);
    panel->tableCellTouched(letters, letters->cellAtIndex(0));
    EXPECT_EQ(selectedLetter(), "a");
    EXPECT_EQ(selectedCount(LoginChangeURLLayer::getServerArray2()), 1u);
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 2u) << "a letter leaves the zone";
    EXPECT_EQ(panel->getStatusLabel()->getString(), "現在是:" + selectedZone() + ".a");

    // The rows show the selection once the tables reload.
    const auto rowColour = [](engine::TableView* table, unsigned idx) {
        // A row's label is its cell's first child. If that were something else, the default colour
        // would come back for each row and the inequality below would fail.
        auto* label = dynamic_cast<engine::Label*>(table->cellAtIndex(idx)->getChildren().at(0));
        return label ? label->getColor() : engine::Color3B{};
    };
    // The chosen row differs from an unselected one, while rows 0 and 1 match, so production has
    // lost its highlight.
    EXPECT_NE(rowColour(zones, 2), rowColour(zones, 1));
    EXPECT_EQ(rowColour(zones, 0), rowColour(zones, 1));

    // Both calls are out of range. The letters run from 0 to 25, so 26 is the first position past
    // the end.
    panel->selectZone(99);
    panel->selectLetter(26);
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 2u) << "past the list: nothing changes";
    EXPECT_EQ(selectedLetter(), "a");
}

TEST_F(LoginChangeURLLayerTest, ConfirmSelectsAListedZoneOrAddsANewOneOnce)
{
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    // Taken before anything is typed, so it is also the index at which the first new zone will
    // land: with 18 entries, "qa-2" becomes entry 18.
    const std::size_t listed = LoginChangeURLLayer::getServerArray().size();

    // A name that is already listed moves the selection and does not add a row.
    typeAndConfirm(*panel, LoginChangeURLLayer::getServerArray()[3]->getName());
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 3u);
    EXPECT_EQ(LoginChangeURLLayer::getServerArray().size(), listed);

    typeAndConfirm(*panel, "qa-2");
    ASSERT_EQ(LoginChangeURLLayer::getServerArray().size(), listed + 1);
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), listed);
    EXPECT_EQ(selectedCount(LoginChangeURLLayer::getServerArray()), 1u);
    // The table has to be reloaded after the list grows, or it would still report the old number
    // of rows.
    EXPECT_EQ(panel->getZoneTable()->getNumberOfCells(), listed + 1);
    EXPECT_EQ(panel->getStatusLabel()->getString(), "現在是:qa-2.t");

    typeAndConfirm(*panel, "qa-2");
    EXPECT_EQ(LoginChangeURLLayer::getServerArray().size(), listed + 1) << "a typed zone is listed once";

    // The production name is matched against the list like the others; without that match it would
    // have to pass as a new test zone.
    typeAndConfirm(*panel, "正式區");
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 0u) << "the production zone by its name";

    // Another panel (the scene made again) shows the same lists.
    engine::RefPtr<LoginChangeURLLayer> again(LoginChangeURLLayer::create());
    EXPECT_EQ(again->getZoneTable()->getNumberOfCells(), listed + 1);
    EXPECT_EQ(again->getStatusLabel()->getString(), "現在是:正式區");
    EXPECT_TRUE(boxes().calls().empty());
}

TEST_F(LoginChangeURLLayerTest, AnEmptyOrUnusableNameShowsTheBoxAndChangesNothing)
{
    // Exactly at the limit, so it must be accepted below, while the same text with one more letter
    // must be refused.
    const std::string longest(LoginChangeURLLayer::kMaxZoneNameLength, 'q');
    // A zone becomes the start of a host name, so whatever could end or redirect that host is
    // refused. With "qa/x" the host would stop at "qa", and with "qa@x" the part before the sign
    // would be read as user information and the host would begin at "x". Capitals, spaces, control
    // characters, non-ASCII bytes, dots and a hyphen at either end are refused too.
    const char* refused[] = {
        "",      "QA",   "Qa7",  "qa/x",  "qa@x",  "qa.x", "qa x",  " qa",  "qa ",
        "-qa",   "qa-",  "-",    "測試",  "qa%2f", "qa\n", "qa?",   "qa#",  "qa&",
        "qa:80", "qa_1", "qa\t", "../qa", "qa\\x", "qa=1", "a.b.c", "\xFF",
    };
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    // Starts from a test zone, so a refused name that silently fell back to production would be
    // noticed.
    typeAndConfirm(*panel, "alpha");
    const std::size_t listed = LoginChangeURLLayer::getServerArray().size();
    const std::string url = "https://" + host(0) + "/login.php?";
    const std::string alphaUrl = LoginChangeURLLayer::getChangeURL(url.c_str());

    std::vector<std::string> names(std::begin(refused), std::end(refused));
    names.push_back(longest + "q");
    for (const std::string& name : names) {
        EXPECT_FALSE(LoginChangeURLLayer::isValidZoneName(name)) << name;
        typeAndConfirm(*panel, name);
        EXPECT_EQ(LoginChangeURLLayer::getServerArray().size(), listed) << name;
        EXPECT_EQ(selectedZone(), "alpha") << name;
        EXPECT_EQ(LoginChangeURLLayer::getChangeURL(url.c_str()), alphaUrl) << name;
    }
    // One box for each refused name, no more and no fewer; the ASSERT comes before the loop that
    // reads their texts.
    ASSERT_EQ(boxes().calls().size(), names.size());
    for (const engine::MessageBoxCall& box : boxes().calls()) {
        EXPECT_EQ(box.text, "請輸入測試區帳號");
        EXPECT_EQ(box.title, "");
    }

    // The other side of the rule: a single letter, a digit alone, a hyphen in the middle and the
    // longest allowed name.
    for (const std::string& name : {std::string("a"), std::string("qa-7"), std::string("7"), longest}) {
        EXPECT_TRUE(LoginChangeURLLayer::isValidZoneName(name)) << name;
        typeAndConfirm(*panel, name);
        EXPECT_EQ(selectedZone(), name);
    }
    // The count is the same as before the accepted names, so none of them raised a box.
    EXPECT_EQ(boxes().calls().size(), names.size());
}

TEST_F(LoginChangeURLLayerTest, TheConfirmButtonIsTheSendFaceWithItsWord)
{
    // The sprite frames are not loaded yet, so the panel is still created but has no button.
    EXPECT_EQ(engine::RefPtr<LoginChangeURLLayer>(LoginChangeURLLayer::create())->getConfirmButton(), nullptr)
        << "no button without its pictures";
    auto* texture = engine::makeAutoreleased<engine::Texture2D>();
    // The panel looks its pictures up while it is being created, so both frames must be in the
    // cache before the next create(). The texture is a placeholder; the frames' presence is what
    // counts.
    for (const char* name : {"BT_send_01.png", "BT_send_02.png"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect{0, 0, 80, 30}), name);
    }
    engine::RefPtr<LoginChangeURLLayer> panel(LoginChangeURLLayer::create());
    engine::MenuItemSprite* button = panel->getConfirmButton();
    ASSERT_NE(button, nullptr);
    panel->getEditBox()->setText("qa9");
    // Goes through the menu item instead of calling the handler directly, which proves that the
    // button is wired to confirm.
    button->activate();
    EXPECT_EQ(selectedZone(), "qa9");
}

TEST_F(LoginChangeURLLayerTest, TheLoginSceneMakesThePanelHiddenAndShowsItWhenAskedTo)
{
    LoginScene* scene = LoginScene::scene();
    ASSERT_NE(scene, nullptr);
    // The panel is built on entering, so it can be fetched only after the scene has run for a
    // frame.
    EXPECT_EQ(scene->getChangeURLLayer(), nullptr) << "made when the scene enters";
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    LoginChangeURLLayer* panel = scene->getChangeURLLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // Hidden but running: it belongs to the live scene, so showing it later takes no new panel.
    EXPECT_TRUE(panel->isRunning());
    EXPECT_EQ(panel->getParent(), scene->getLoginLayer()->getParent()) << "beside the login panel";
    EXPECT_GT(panel->getZOrder(), scene->getLoginLayer()->getZOrder());

    // The request comes as a notification, so the sender needs no pointer to the scene or the
    // panel.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShowChangeURL);
    EXPECT_TRUE(panel->isVisible());

    // A row tapped on the screen selects its zone, once the curtain has risen off the screen.
    advance(login_test::kCurtainSeconds);
    engine::TableViewCell* row = panel->getZoneTable()->cellAtIndex(1);
    ASSERT_NE(row, nullptr);
    // The point lies inside the row in the cell's own coordinates and is converted to world space,
    // because a tap is delivered by screen position. The touch then has to find its way through
    // the layers to the row.
    tap(row->convertToWorldSpace(engine::Point{20, 12}));
    EXPECT_EQ(LoginChangeURLLayer::getSelectPos(), 1u);
}

} // namespace
