// The compact HMI text through loadEx: configuration, flash on its own
// thread, form files.
#include "tests/src/navi/formloom/instantclock.h"
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"
#include "tests/src/navi/formloom/testproducer.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/timesource.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/resmanage.h"
#include "platform/vitrine/scrollable.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/descriptionobserver.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"

#include "tests/support/zttest/fileutil.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <unistd.h>

// Each test writes small configuration, flash and form texts to a scratch directory, runs a
// Formloom over them with loadEx and then looks at the objects, the packets and the screen update
// counter. The first test walks one complete example. The second proves with a blocking clock that
// forms are read while the flash is still showing. The two table tests send their rows through
// CompactTest::loadCase, which gives each row its own directory and loader, so no files or objects
// pass between rows. Time is replaced by a test clock, and the screen counter is shared by the
// process, so it is compared as a difference.
ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;

// Ids are passed as the text used in the form files; a NULL result is how the tests see that no
// object was stored under an id.
CObject *at(Formloom &loader, const char *id)
{
    return loader.objectManager()->findObjectAt(id);
}

// The class is tested before the cast, so an id holding some other kind of object gives NULL just
// as an unused id does. Objects of the extra classes registered through CTestProducer come back as
// probes too.
CProbe *probeAt(Formloom &loader, const char *id)
{
    CObject *object = at(loader, id);
    return object != NULL && object->inherits("CProbe") ? static_cast<CProbe *>(object) : NULL;
}

using fltest::CInstantClock;

using Files = std::vector<std::pair<std::string, std::string>>;

class CompactTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
    }
    void TearDown() override
    {
        LoaderTest::TearDown();
    }

    // Runs one case in a directory of its own, which is the current one:
    // packets and files are found below it. res/a.pak holds the images 1
    // and 200. The loader reads "c.txt".
    void loadCase(const std::string &name, const Files &files, bool loads, const std::function<void(Formloom &)> &check,
                  IDescriptionObserver *observer = NULL)
    {
        // The relative names in a row resolve only because this directory becomes the current one
        // below.
        const std::string sub = dir / name;
        // Creating res also creates the case directory above it, which must exist before the files
        // are written. A row may place a file of its own under res, since that directory is there
        // by then.
        std::filesystem::create_directories(sub + "/res");
        vrtest::layPack(sub + "/res/a.pak", {{"1.png", onePng}, {"200.png", onePng}});
        for (const auto &file : files)
            zttest::writeFile(sub + "/" + file.first, file.second);
        // The current directory belongs to the whole process, so cases must run one after the
        // other. A failed assertion leaves only loadCase; the caller's loop goes on to its next
        // row.
        ASSERT_EQ(0, chdir(sub.c_str()));
        {
            // The inner block destroys the loader before the directory is changed back, so its
            // whole life is spent in the case's directory. The check runs inside it too, because
            // the objects it looks at are reached through the loader.
            Formloom loader("c.txt");
            // The observer has to be in place before loadEx, or reports made during loading would
            // be missed. It belongs to the caller and must outlive this loader; NULL means that
            // nobody listens.
            loader.setObserver(observer);
            // Taken immediately before loading, so that flashUpdates counts this case alone and
            // not the drawings of earlier rows.
            updatesBefore = zt_getLastScreenUpdate().count;
            // An expectation and not an assertion, since the check must run after a failed load as
            // well: one row expects false from loadEx and still finds the object of the form file
            // that follows the missing one.
            EXPECT_EQ(loads, loader.loadEx());
            check(loader);
        }
        ASSERT_EQ(0, chdir(dir.path().c_str()));
    }

    // The images the flash drew in the last case.
    zt_uint32 flashUpdates() const { return zt_getLastScreenUpdate().count - updatesBefore; }

    // Lives as long as the fixture, so it covers each loadCase of a test, including the pauses
    // made on the flash thread.
    CInstantClock clock;
    const std::string onePng = vrtest::patternPng(2, 2);
    zt_uint32 updatesBefore = 0;
};

TEST_F(CompactTest, WorkedExampleEndToEnd)
{
    // The entry names contain a backslash, and the flash's images values below spell them the same
    // way, as f\a.png and f\b.png.
    pack("img.pak", {{"icons\\7.png", vrtest::patternPng(2, 2)}});
    pack("flash.pak", {{"f\\a.png", vrtest::patternPng(4, 4)}, {"f\\b.png", vrtest::patternPng(4, 4)}});
    // Packets are told apart by their order, so img.pak must stay first to become the image packet
    // and flash.pak second. The file entry has to follow the flash entry, or main.txt would not be
    // read.
    write("cfg.txt", "<imagepacket \"img.pak\"><flashpacket \"flash.pak\"><flash \"intro.txt\"><file \"main.txt\">\n");
    write("intro.txt", "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">f\\a.png</p>"
                       "<p \"images\" \"string\">f\\b.png</p><p \"switchtime\" \"zt_uint16\">100</p>"
                       "<p \"screenWidth\" \"zt_uint16\">64</p><p \"screenHeight\" \"zt_uint16\">48</p></w>");
    // Entries are ordered so that whatever an id refers to is already stored: panel 1 comes before
    // its children, button 2 and panel 3 before the page that joins them. The nested block without
    // an id sets the title of the tab control's child widget at position 0. The connection is only
    // loaded here; ReadingRules fires signals and checks what arrives.
    write("main.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w>\n"
                      "<w \"2\" \"CMenuButton\" \"1\"><p \"title\" \"string\">Menu</p></w>\n"
                      "<w \"3\" \"CPanel\" \"1\"></w>\n"
                      "<w \"4\" \"CTabControl\" \"1\"><w><p \"title\" \"string\">Tabs</p></w><page \"2\" \"3\" "
                      "active=\"1\"></w>\n"
                      "<con><a>2</a><b>clicked()</b><c>4</c><ch>update()</ch></con>\n");
    // The counter carries on from earlier tests in the process, so the two images are checked as
    // an increase over this value.
    const zt_uint32 updates = zt_getLastScreenUpdate().count;
    Formloom loader("cfg.txt");
    ASSERT_TRUE(loader.loadEx());
    // Both pointers are checked before they are used; whether a packet really opened is a separate
    // question, asked next.
    ASSERT_TRUE(loader.imageResources() && loader.flashResources());
    EXPECT_TRUE(loader.imageResources()->isOpen());
    EXPECT_TRUE(loader.flashResources()->isOpen());
    // The flash played its two images from the flash packet, on its thread.
    EXPECT_EQ(updates + 2, zt_getLastScreenUpdate().count);
    EXPECT_EQ(64u, zt_getLastScreenUpdate().width);
    // Two images with a switchtime of 100 give 200 ms of pauses on the test clock, so leaving out
    // one pause would keep the clock below this bound.
    EXPECT_GE(clock.now.load(), 201u);

    CObject *panel = at(loader, "1");
    CObject *menu = at(loader, "2");
    CObject *page = at(loader, "3");
    CObject *tabs = at(loader, "4");
    ASSERT_TRUE(panel && menu && page && tabs);
    EXPECT_EQ(panel, static_cast<CObject *>(loader.getActiveForm()));
    EXPECT_EQ(panel, menu->parent());
    EXPECT_EQ(panel, tabs->parent());
    EXPECT_EQ("Menu", menu->property("title").toString());
    // The title stands in the nested block, so it must be found on the child widget at position 0
    // and not on the tab control.
    EXPECT_EQ("Tabs", CWidget::fromObject(tabs)->getChildWidgets()[0]->title());
    EXPECT_EQ(page, static_cast<CObject *>(static_cast<CTabControl *>(tabs)->activePage()));
    // Compact objects are not found by name.
    EXPECT_EQ(nullptr, loader.objectManager()->findObject("1"));
}

// Holds every pause of the flash until the loading thread has made a form
// object, and gives up after 10 s of real time: a flash played on the
// loading thread, before the forms, would wait for a form never read.
class CFormWaitingClock : public ITimeSource
{
public:
    // Installs the clock on construction and keeps the one it replaces, which the destructor puts
    // back. Clocks must therefore be destroyed in the reverse order of their creation. Copying is
    // deleted because a copy's destructor would put the previous source back a second time.
    CFormWaitingClock() : previous(zt_setTimeSource(this)) {}
    ~CFormWaitingClock() override { zt_setTimeSource(previous); }
    CFormWaitingClock(const CFormWaitingClock &) = delete;
    CFormWaitingClock &operator=(const CFormWaitingClock &) = delete;

    // Reads without taking the lock, which is why the time is atomic.
    zt_uint64 nowMilliseconds() override { return now.load(); }
    // Runs on the thread that pauses and blocks it in real time until a form object exists. The
    // time reported moves on by the requested milliseconds only, however long the wait took: a
    // pause of 50 adds 50 even after 10 s of waiting.
    void sleepMilliseconds(zt_uint32 milliseconds) override
    {
        std::unique_lock<std::mutex> hold(lock);
        ++pauses;
        // The predicate form makes the order of events unimportant: if the object was made before
        // the pause began, the wait returns at once. It also ignores spurious wakeups. A false
        // result means that the time ran out with formMade still false, and the test then fails
        // instead of hanging.
        if (!formMadeChanged.wait_for(hold, std::chrono::seconds(10), [this] { return formMade; }))
            gaveUp = true;
        now += milliseconds;
    }
    // Called on the thread that makes the object. The flag is set under the lock so that a waiting
    // thread cannot miss the change between testing it and going to sleep; the notification
    // follows after the lock is released, so the woken thread can take it straight away. The flag
    // is never cleared, so later pauses do not wait.
    void formObjectMade()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            formMade = true;
        }
        formMadeChanged.notify_all();
    }

    std::atomic<zt_uint64> now{1};
    // Read once loadEx has joined the flash thread.
    int pauses = 0;
    bool gaveUp = false;

private:
    // The time source found at construction, held only to be put back.
    ITimeSource *previous;
    std::mutex lock;
    std::condition_variable formMadeChanged;
    bool formMade = false;
};

TEST_F(LoaderTest, CompactFormsAreReadWhileTheFlashHoldsItsImage)
{
    CFormWaitingClock clock;
    fltest::CTestProducer<> forms("CFormSeenByTheFlash");
    ASSERT_TRUE(forms.registered);
    // The producer reports each object it makes, which ties the release of the clock to the form
    // file being read. The clock is captured by reference and is declared before the producer and
    // the loader, so it outlives both.
    forms.onCreate = [&clock](CProbe *) { clock.formObjectMade(); };
    pack("a.pak", {{"1.png", vrtest::patternPng(2, 2)}});
    write("c.txt", "<imagepacket \"a.pak\"><flashpacket \"a.pak\"><flash \"fl.txt\"><file \"f.txt\">");
    write("fl.txt", "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">1.png</p>"
                    "<p \"switchtime\" \"zt_uint16\">50</p></w>");
    write("f.txt", "<w \"1\" \"CFormSeenByTheFlash\" \"\"></w>");
    // One image is drawn in this test, so the counter must end exactly one higher.
    const zt_uint32 updates = zt_getLastScreenUpdate().count;
    {
        Formloom loader("c.txt");
        EXPECT_TRUE(loader.loadEx());
        EXPECT_NE(nullptr, at(loader, "1"));
    }
    EXPECT_EQ(updates + 1, zt_getLastScreenUpdate().count);
    // One image means one pause. A count of 0 would leave gaveUp false without any waiting having
    // happened, so the check below proves something only together with this one.
    EXPECT_EQ(1, clock.pauses);
    EXPECT_FALSE(clock.gaveUp) << "no form object was made while the flash held its image";
}

// A row of ReadingRules. The files are (path, content) pairs below the case directory, with
// "c.txt" as the configuration; an empty list makes a case without one. The value loads is what
// loadEx must return, and the check runs whichever it is.
struct CompactCase {
    const char *what;
    Files files;
    bool loads;
    std::function<void(Formloom &)> check;
};

// Pads with blanks on the right, and cuts text already longer than size. The configuration rows
// rely on the count: the 7 bytes before the name and the 5 of "f.txt" make 12, so padding to 800 -
// 12 puts the name's last letter on byte 800 and its closing quote on 801. Losing that letter
// leaves "f.tx", which the row supplies as an empty file so that loading still succeeds.
std::string padTo(std::string text, std::size_t size)
{
    text.resize(size, ' ');
    return text;
}

// A flash description of exactly size bytes, which its last value, the
// screen width "12", ends; then extra.
std::string flashOf(std::size_t size, const std::string &extra)
{
    // The value is left without its closing tags, so that nothing but the end of the text read can
    // end it. The size must be at least that of both parts together: a smaller one cuts the first
    // part, and one below the size of this part makes the subtraction wrap.
    const std::string last = "<p \"screenWidth\" \"zt_uint16\">12";
    return padTo("<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">1.png</p>", size - last.size()) + last +
           extra;
}

// A form file of exactly size bytes, which the note "ab" of object id
// ends; then extra.
std::string formOf(std::size_t size, const std::string &id, const std::string &extra)
{
    // The blanks come before the entry, which is again left open so that the note runs up to the
    // last byte read. The size must not be smaller than the entry.
    const std::string entry = "<w \"" + id + "\" \"CProbe\" \"\"><p \"note\" \"string\">ab";
    return padTo("", size - entry.size()) + entry + extra;
}

// Buttons and panels from id first on, one pair a page, then tab control
// 30 with a page for each: with the active value given, none for "".
std::string tabPages(int first, const std::vector<std::string> &actives)
{
    // Objects and pages are gathered apart, because the buttons and panels must all be stored
    // before the tab control's entry names them.
    std::string objects;
    std::string pages;
    for (const std::string &active : actives) {
        // Two ids go to each active value: from 10 on, six values use 10 to 21, and the second
        // pair is button 12 with panel 13. The ids must stay below 30, which the tab control
        // takes.
        const std::string button = std::to_string(first++);
        const std::string panel = std::to_string(first++);
        objects += "<w \"" + button + "\" \"CButton\" \"\"></w><w \"" + panel + "\" \"CPanel\" \"\"></w>";
        pages +=
            "<page \"" + button + "\" \"" + panel + "\"" + (active.empty() ? "" : " active=\"" + active + "\"") + ">";
    }
    return objects + "<w \"30\" \"CTabControl\" \"\">" + pages + "</w>";
}

TEST_F(CompactTest, ReadingRules)
{
    const std::string form = "<w \"5\" \"CProbe\" \"\"></w>";
    // The rows that use this mostly have no "fl.txt", so nothing plays. They still need the entry,
    // since file entries count only after a flash entry.
    const std::string flash = "<flash \"fl.txt\">";
    // The first entry becomes the image packet and the second the flash packet; both name the one
    // a.pak that loadCase lays down.
    const std::string flashPackets = "<imagepacket \"a.pak\"><flashpacket \"a.pak\">";
    const CompactCase rows[] = {
        {"entry order, not the tag, decides which packet is which",
         {{"c.txt", "<flashpacket \"a.pak\"><imagepacket \"none.pak\"><imagepacket \"a.pak\">"}}, true,
         [](Formloom &l) {
             // The first entry, although tagged flashpacket, became the image packet and opened
             // a.pak. The second became the flash packet and names none.pak, which does not exist,
             // so it stays closed without making loadEx fail. The third entry replaces neither.
             ASSERT_TRUE(l.imageResources() && l.flashResources());
             EXPECT_TRUE(l.imageResources()->isOpen());
             EXPECT_FALSE(l.flashResources()->isOpen());
         }},
        {"a file entry before the flash entry is never read",
         {{"c.txt", "<file \"f.txt\">" + flash}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"without a flash entry no form file is read",
         {{"c.txt", "<imagepacket \"a.pak\"><file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"blanks, line breaks and other text between entries change nothing",
         {{"c.txt", "junk\n <flash  \"fl.txt\"  > \n\t x <file \"f.txt\"\n>"},
          {"f.txt", "text <w \"5\"   \"CProbe\"\n\"\"  active=\"1\"> <p \"level\" \"int\">8</p>\n</w> tail"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "5"));
             EXPECT_EQ(8, probeAt(l, "5")->level());
             EXPECT_EQ(at(l, "5"), static_cast<CObject *>(l.getActiveForm()));
         }},
        {"a parent not stored yet skips the entry's body; later entries are read",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"3\" \"CProbe\" \"\"></w><w \"4\" \"CProbe\" \"9\"><p \"level\" \"int\">1</p></w>"
                    "<w \"6\" \"CProbe\" \"3\"><p \"level\" \"int\">2</p></w>"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "4"));
             // Widget 4 names parent 9, which does not exist: the object is made without a parent,
             // but its level is never written. Widget 6 shows that reading picks up again at the
             // next entry.
             EXPECT_EQ(0, probeAt(l, "4")->writes);
             EXPECT_EQ(nullptr, at(l, "4")->parent());
             EXPECT_EQ(2, probeAt(l, "6")->level());
             EXPECT_EQ(at(l, "3"), at(l, "6")->parent());
         }},
        {"connections: si and ch members, sl nothing, ids with a blank",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"></w><w \"2\" \"CProbe\" \"\"></w>"
                    "<con><a> 1</a><b>ping()</b><c>2</c><ch>onTimer()</ch></con>"
                    "<con><a>1</a><b>pingValue(int)</b><c>2</c><si>pingValue(int)</si></con>"
                    "<con><a>2</a><b>pingValue(int)</b><c>2</c><ch>onValue(int)</ch></con>"}},
         true,
         [](Formloom &l) {
             CProbe *sender = probeAt(l, "1");
             CProbe *receiver = probeAt(l, "2");
             ASSERT_TRUE(sender && receiver);
             // ping runs the receiver's onTimer through the first connection, whose sender id is
             // written " 1". pingValue(3) takes two steps: si passes it on as the receiver's own
             // pingValue, and the third connection leads that to the receiver's onValue, logged as
             // "onValue 3".
             sender->ping();
             sender->pingValue(3);
             EXPECT_EQ(std::vector<std::string>({"onTimer", "onValue 3"}), receiver->calls);
         }},
        {"a member tag sl connects nothing",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"></w><w \"2\" \"CProbe\" \"\"></w>"
                    "<con><a>1</a><b>pingValue(int)</b><c>2</c><sl>pingValue(int)</sl></con>"
                    "<con><a>2</a><b>pingValue(int)</b><c>2</c><ch>onValue(int)</ch></con>"}},
         true,
         [](Formloom &l) {
             // The second connection listens to object 2's own pingValue. Had sl passed the signal
             // on, "onValue 3" would stand in the log, so an empty log covers both steps.
             probeAt(l, "1")->pingValue(3);
             EXPECT_TRUE(probeAt(l, "2")->calls.empty());
         }},
        {"the configuration's 800th byte is never scanned: the name loses its last letter",
         {{"c.txt", padTo(flash, 800 - 12) + "<file \"f.txt\">"}, {"f.txt", form}, {"f.tx", ""}}, true,
         [](Formloom &l) { EXPECT_EQ(nullptr, at(l, "5")); }},
        {"the 799th byte is",
         {{"c.txt", padTo(flash, 799 - 12) + "<file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"a missing configuration fails", {}, false, [](Formloom &) {}},
        {"a missing form file fails; the next is read",
         {{"c.txt", flash + "<file \"gone.txt\"><file \"f.txt\">"}, {"f.txt", form}}, false,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"a missing flash file plays nothing and the forms load",
         {{"c.txt", "<flash \"nothing.txt\"><file \"f.txt\">"}, {"f.txt", form}}, true,
         [](Formloom &l) { EXPECT_NE(nullptr, at(l, "5")); }},
        {"an entry without its end runs to the end of the text",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"5\" \"CProbe\" \"\"><p \"level\" \"int\">4</p><w><p \"note\" \"string\">x</p>"}},
         true, [](Formloom &l) { EXPECT_EQ(4, probeAt(l, "5")->level()); }},
        {"the flash description's 1 500th byte is read",
         {{"c.txt", flashPackets + flash}, {"fl.txt", flashOf(1500, "")}}, true,
         [this](Formloom &) {
             EXPECT_EQ(1u, flashUpdates());
             // The value's last digit is byte 1 500; a reader stopping one byte earlier would
             // report a width of 1.
             EXPECT_EQ(12u, zt_getLastScreenUpdate().width);
         }},
        {"the 1 501st is not: the width keeps two digits",
         {{"c.txt", flashPackets + flash}, {"fl.txt", flashOf(1500, "3")}}, true,
         [this](Formloom &) {
             EXPECT_EQ(1u, flashUpdates());
             // The file holds "123" with the 3 as byte 1 501; reading it would give a width of
             // 123.
             EXPECT_EQ(12u, zt_getLastScreenUpdate().width);
         }},
        {"a form file's 110 000th byte is read, the 110 001st is not",
         {{"c.txt", flash + "<file \"f.txt\"><file \"g.txt\">"},
          {"f.txt", formOf(110000, "5", "")},
          {"g.txt", formOf(110000, "6", "c")}},
         true,
         [](Formloom &l) {
             // In f.txt the letter b is byte 110 000, so a shorter read would give "a". In g.txt a
             // c follows as the next byte, so a longer read would give "abc".
             EXPECT_EQ("ab", probeAt(l, "5")->note());
             EXPECT_EQ("ab", probeAt(l, "6")->note());
         }},
        {"the flash entry ends at its </w>: what follows is not applied",
         {{"c.txt", flashPackets + flash},
          {"fl.txt", "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">1.png</p>"
                     "<p \"screenWidth\" \"zt_uint16\">21</p></w><p \"images\" \"string\">1.png</p>"
                     "<p \"screenWidth\" \"zt_uint16\">99</p>"}},
         true,
         [this](Formloom &) {
             // The text after the closing tag repeats the image and sets the width to 99, so
             // reading on would show as a second update or as the wrong width.
             EXPECT_EQ(1u, flashUpdates());
             EXPECT_EQ(21u, zt_getLastScreenUpdate().width);
         }},
        {"active counts only as \"1\", for a top-level widget and for a page",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CPanel\" \"\" active=\"1\"></w><w \"2\" \"CPanel\" \"\" active=\"true\"></w>"
                    "<w \"3\" \"CPanel\" \"\" active=\"TRUE\"></w>" +
                        tabPages(10, {"", "1", "true", "TRUE", "10", " 1"})}},
         true,
         [](Formloom &l) {
             // Panels 2 and 3 come later with "true" and "TRUE"; had either counted, it would have
             // replaced panel 1 as the active form.
             EXPECT_EQ(at(l, "1"), static_cast<CObject *>(l.getActiveForm()));
             CTabControl *tabs = static_cast<CTabControl *>(at(l, "30"));
             ASSERT_EQ(6, tabs->pageCount());
             // The first page added was active; the one marked "1" took over.
             EXPECT_EQ(at(l, "13"), static_cast<CObject *>(tabs->activePage()));
         }},
        {"three child blocks address positions 0, 1 and 2; a block's </w> does not end the entry",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CScrollBar\" \"\"><w><p \"borderWidth\" \"int\">5</p></w><w></w>"
                    "<w ><p \"borderWidth\" \"int\">7</p></w><p \"borderWidth\" \"int\">9</p></w>"}},
         true,
         [](Formloom &l) {
             CWidget *bar = CWidget::fromObject(at(l, "1"));
             ASSERT_NE(nullptr, bar);
             const std::vector<CWidget *> own = bar->getChildWidgets();
             ASSERT_GE(own.size(), 3u);
             // The empty second block sets nothing but still uses up position 1, so the 7 of the
             // third block lands on position 2. The third block is opened with a blank in its tag
             // and counts all the same. The 9 stands after that block's closing tag and must reach
             // the scroll bar itself.
             EXPECT_EQ(5, own[0]->borderWidth());
             EXPECT_NE(5, own[1]->borderWidth());
             EXPECT_NE(7, own[1]->borderWidth());
             EXPECT_EQ(7, own[2]->borderWidth());
             EXPECT_EQ(9, bar->borderWidth());
         }},
        {"maps: an existing one is set whatever the class says, a missing one is made only when its id rises",
         {{"c.txt", flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"3\" \"CMap\" \"\"></w><w \"4\" \"CMapPanel\" \"\"><map \"3\" \"CProbe\"></w>"
                    "<w \"5\" \"CMapPanel\" \"\"><map \"7\" \"CMap\"></w>"
                    "<w \"8\" \"CMapPanel\" \"\"><map \"6\" \"CMap\"></w>"}},
         true,
         [](Formloom &l) {
             ASSERT_TRUE(at(l, "3") && at(l, "4") && at(l, "5") && at(l, "8"));
             // The map entry in panel 4 says CProbe for id 3, yet the stored CMap is used, so the
             // class matters only when a map has to be made.
             EXPECT_EQ(at(l, "3"), static_cast<CObject *>(static_cast<CMapPanel *>(at(l, "4"))->map()));
             ASSERT_NE(nullptr, at(l, "7"));
             EXPECT_TRUE(at(l, "7")->inherits("CMap"));
             EXPECT_EQ(at(l, "7"), static_cast<CObject *>(static_cast<CMapPanel *>(at(l, "5"))->map()));
             // Id 6 is free but lies below panel 8, which is already stored, so no map is made and
             // the panel stays without one. Id 7 in the entry before rose above panel 5 and was
             // accepted.
             EXPECT_EQ(nullptr, at(l, "6"));
             EXPECT_EQ(nullptr, static_cast<CMapPanel *>(at(l, "8"))->map());
         }},
        {"numbered images 0 to 200; 201 and negative set nothing",
         {{"c.txt", "<imagepacket \"a.pak\">" + flash + "<file \"f.txt\">"},
          {"f.txt", "<w \"1\" \"CProbe\" \"\"><p \"picture\" \"image\">1</p></w>"
                    "<w \"2\" \"CProbe\" \"\"><p \"picture\" \"image\">1</p></w>"
                    "<w \"3\" \"CProbe\" \"\"><p \"picture\" \"image\">200</p></w>"
                    "<w \"4\" \"CProbe\" \"\"><p \"picture\" \"image\">201</p><p \"picture\" \"image\">-1</p></w>"}},
         true,
         [](Formloom &l) {
             ASSERT_NE(nullptr, probeAt(l, "1")->picture());
             // Two probes asking for number 1 get the same pointer, which is also the one the
             // packet hands out: the image is shared and not loaded once for each property.
             EXPECT_EQ(probeAt(l, "1")->picture(), probeAt(l, "2")->picture());
             EXPECT_EQ(probeAt(l, "1")->picture(), l.imageResources()->imageAt(1));
             EXPECT_NE(nullptr, probeAt(l, "3")->picture());
             // Neither 201 nor -1 reaches the property at all; a write of a null picture would
             // have raised the count.
             EXPECT_EQ(0, probeAt(l, "4")->writes);
         }},
    };
    int n = 0;
    for (const CompactCase &row : rows) {
        SCOPED_TRACE(row.what);
        // The running number gives each row a fresh directory, so a file left by one row cannot
        // satisfy a row that expects it to be missing.
        loadCase("case" + std::to_string(n++), row.files, row.loads, row.check);
    }
}

// Hears which fields the readers cut, as (capacity, length). The flash
// thread reports too, hence the lock.
class CCutLog : public IDescriptionObserver
{
public:
    void fileRead(const CFileRecord &) override {}
    void configurationEntry(const CConfigurationRecord &) override {}
    void widgetEntry(const CWidgetRecord &) override {}
    void widgetEntryEnd(const CEntryPlace &, bool) override {}
    void propertyEntry(const CPropertyRecord &) override {}
    void childBlock(const CChildBlockRecord &) override {}
    void containerEntry(const CContainerRecord &) override {}
    void connectionEntry(const CConnectionRecord &) override {}
    void passedOver(const CPassedRecord &) override {}
    void fieldCut(const CFieldCutRecord &field) override
    {
        std::lock_guard<std::mutex> hold(lock);
        cuts.push_back({field.capacity, field.length});
    }
    bool playFlash() override { return true; }

    std::mutex lock;
    // The length is that of the whole field before the cut, so a 5 byte value in a 4 byte field is
    // logged as (4, 5). The test reads this without the lock, after loadCase has returned and the
    // loader is gone.
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
};

// A widget entry.
std::string entry(const std::string &id, const std::string &className, const std::string &parent = "",
                  const std::string &body = "")
{
    // An empty parent makes a top-level widget. The body goes in as it is, so callers put
    // property, page or map entries there.
    return "<w \"" + id + "\" \"" + className + "\" \"" + parent + "\">" + body + "</w>";
}

// An id field of n bytes: zeros, then 67. Cut by one byte it reads as 6.
std::string paddedId(std::size_t n)
{
    // For a capacity of 4, the whole field "0067" reads as 67, while the 5 byte "00067" is cut to
    // "0006" and reads as 6. Both results are usable ids, so a cut shows as a different object and
    // not merely as a missing one. n must be at least 2.
    return std::string(n - 2, '0') + "67";
}
// The id such a field reads as, whole or cut, and the other one.
const char *idRead(bool whole)
{
    return whole ? "67" : "6";
}
const char *idNotRead(bool whole)
{
    return whole ? "6" : "67";
}

// One field of the compact text with a way to fill it, embed it and judge the result. The test
// calls text with the capacity and with one more, and it must return exactly that many bytes;
// files then builds the case around that string.
struct CapacityCase {
    const char *field;
    std::size_t capacity;                            // in bytes
    std::function<std::string(std::size_t)> text;    // the field, so many bytes long
    std::function<Files(const std::string &)> files; // the case's files around the field
    // What became of the field, read whole (at its capacity) or cut (one
    // byte over).
    std::function<void(Formloom &, bool whole)> check;
    // The field changes nothing beyond itself: only the loader's report of
    // the fields it cut tells whether it was cut.
    bool heardOnly;
};

TEST_F(CompactTest, FieldsAtAndOneByteOverTheirCapacities)
{
    // Names exactly as long as their fields. Each, and the name one byte
    // longer, makes objects that tell which of the two was asked for: the
    // longer one, cut, is the name that fits.
    const std::string className = "CProbe" + std::string(23, 'c');
    const std::string mapClass = "CMap" + std::string(15, 'm');
    const std::string propertyName = "capacityNameOfTwentyNineBytes"; // a property of CProbe, as is its X form
    const std::string fileName = std::string(25, 'f') + ".txt";
    const std::string packetName = std::string(25, 'p') + ".pak";
    ASSERT_EQ(29u, className.size());
    ASSERT_EQ(19u, mapClass.size());
    ASSERT_EQ(29u, propertyName.size());
    ASSERT_EQ(29u, fileName.size());
    ASSERT_EQ(29u, packetName.size());
    // The producers stay alive for the whole table, as the rows use these class names throughout.
    // They are declared after the names, which their callbacks capture by reference.
    fltest::CTestProducer<> classAt(className), classOver(className + "x"), mapAt(mapClass), mapOver(mapClass + "x");
    for (fltest::CTestProducer<> *producer : {&classAt, &classOver, &mapAt, &mapOver})
        ASSERT_TRUE(producer->registered);
    // Each made object logs the full name of the class that made it. A probe whose log holds only
    // the 29 byte name was therefore not made by the class with the extra x.
    classAt.onCreate = [&](CProbe *made) { made->calls.push_back(className); };
    classOver.onCreate = [&](CProbe *made) { made->calls.push_back(className + "x"); };
    mapAt.onCreate = [&](CProbe *made) { made->calls.push_back(mapClass); };
    mapOver.onCreate = [&](CProbe *made) { made->calls.push_back(mapClass + "x"); };
    vrtest::layPack(dir / "packet.pak", {{"1.png", onePng}});
    // The packet is built once and kept as bytes, so the row can write it under the 29 byte name
    // through the ordinary file list.
    const std::string packetBytes = zttest::readFile(dir / "packet.pak");

    // Takes the first n bytes of a name that is one byte over its field: at the capacity the x is
    // gone, one byte over it is included. The text is captured by value because the returned
    // function outlives this call.
    const auto prefixOf = [](const std::string &text) { return [text](std::size_t n) { return text.substr(0, n); }; };
    const auto repeated = [](char byte) { return [byte](std::size_t n) { return std::string(n, byte); }; };
    // The flash entry is there only because form files are read after one; "fl.txt" is not
    // written, which plays nothing and does not fail the load.
    const auto form = [](const std::string &text) {
        return Files{{"c.txt", "<flash \"fl.txt\"><file \"f.txt\">"}, {"f.txt", text}};
    };
    const auto flashOfWidth = [](const char *width) {
        return "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">1.png</p><p \"screenWidth\" \"zt_uint16\">" +
               std::string(width) + "</p></w>";
    };
    // The tab control has id 90 in each row that uses it, above the ids of the parts it refers to.
    const auto tabs = [](Formloom &l) { return static_cast<CTabControl *>(at(l, "90")); };
    const std::vector<std::string> onTimer = {"onTimer"};
    const std::vector<std::string> nothing;

    const CapacityCase rows[] = {
        // Only the name that fits has a packet.
        {"packet name", 29, prefixOf(packetName + "x"),
         [&](const std::string &f) {
             // A reader that kept the thirtieth byte would ask for a packet ending in ".pakx",
             // which is not laid down, and the packet would not be open.
             return Files{{"c.txt", "<imagepacket \"" + f + "\">"}, {"res/" + packetName, packetBytes}};
         },
         [](Formloom &l, bool) {
             ASSERT_NE(nullptr, l.imageResources());
             EXPECT_TRUE(l.imageResources()->isOpen());
         },
         false},
        {"flash file name", 29, prefixOf(fileName + "x"),
         [&](const std::string &f) {
             return Files{{"c.txt", "<imagepacket \"a.pak\"><flashpacket \"a.pak\"><flash \"" + f + "\">"},
                          {fileName, flashOfWidth("29")},
                          {fileName + "x", flashOfWidth("30")}};
         },
         [this](Formloom &, bool) {
             EXPECT_EQ(1u, flashUpdates());
             // The width names the file that was played: 29 for the name that fits and 30 for the
             // longer one, which exists as well.
             EXPECT_EQ(29u, zt_getLastScreenUpdate().width);
         },
         false},
        {"form file name", 29, prefixOf(fileName + "x"),
         [&](const std::string &f) {
             return Files{{"c.txt", "<flash \"fl.txt\"><file \"" + f + "\">"},
                          {fileName, entry("5", "CProbe")},
                          {fileName + "x", entry("6", "CProbe")}};
         },
         [](Formloom &l, bool) {
             EXPECT_NE(nullptr, at(l, "5"));
             EXPECT_EQ(nullptr, at(l, "6"));
         },
         false},
        {"object id", 49, paddedId, [&](const std::string &f) { return form(entry(f, "CProbe")); },
         [](Formloom &l, bool whole) {
             // Checking both ids shows that the entry made its object under the id read and under
             // no other.
             EXPECT_NE(nullptr, at(l, idRead(whole)));
             EXPECT_EQ(nullptr, at(l, idNotRead(whole)));
         },
         false},
        {"class name", 29, prefixOf(className + "x"), [&](const std::string &f) { return form(entry("5", f)); },
         [&](Formloom &l, bool) {
             ASSERT_NE(nullptr, probeAt(l, "5"));
             EXPECT_EQ(std::vector<std::string>{className}, probeAt(l, "5")->calls);
         },
         false},
        {"parent id", 49, paddedId,
         [&](const std::string &f) {
             // Both candidate parents come before widget 90, since a parent has to be stored
             // already to be found.
             return form(entry("6", "CProbe") + entry("67", "CProbe") + entry("90", "CProbe", f));
         },
         [](Formloom &l, bool whole) {
             ASSERT_NE(nullptr, at(l, "90"));
             EXPECT_EQ(at(l, idRead(whole)), at(l, "90")->parent());
         },
         false},
        {"widget active", 4, repeated('1'),
         [&](const std::string &f) { return form("<w \"5\" \"CPanel\" \"\" active=\"" + f + "\"></w>"); },
         [](Formloom &l, bool) { EXPECT_EQ(nullptr, l.getActiveForm()); }, true},
        {"property name", 29, prefixOf(propertyName + "X"),
         [&](const std::string &f) { return form(entry("5", "CProbe", "", "<p \"" + f + "\" \"string\">v</p>")); },
         [&](Formloom &l, bool) { EXPECT_EQ(std::vector<std::string>{propertyName}, probeAt(l, "5")->calls); }, false},
        {"property type", 19, repeated('t'),
         [&](const std::string &f) { return form(entry("5", "CProbe", "", "<p \"note\" \"" + f + "\">v</p>")); },
         [](Formloom &l, bool) { EXPECT_EQ(0, probeAt(l, "5")->writes); }, true},
        {"property value", 49, [](std::size_t n) { return std::string(n - 1, 'a') + "b"; },
         [&](const std::string &f) { return form(entry("5", "CProbe", "", "<p \"note\" \"string\">" + f + "</p>")); },
         [](Formloom &l, bool whole) {
             // At 49 bytes the value is 48 letters a and the final b. At 50 bytes the b is the
             // byte that is lost, leaving 49 letters a.
             EXPECT_EQ(whole ? std::string(48, 'a') + "b" : std::string(49, 'a'), probeAt(l, "5")->note());
         },
         false},
        {"content id", 9, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CListBox") + entry("67", "CListBox") +
                         entry("90", "CScrollBar", "", "<content \"" + f + "\">"));
         },
         [](Formloom &l, bool whole) {
             // The scroll bar hands back its content as an IScrollable, so the list box found by
             // id is cast across to that interface before the pointers are compared.
             EXPECT_EQ(dynamic_cast<IScrollable *>(at(l, idRead(whole))),
                       static_cast<CScrollBar *>(at(l, "90"))->content());
         },
         false},
        {"button id", 9, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CButton") + entry("67", "CButton") +
                         entry("90", "CButtonGroup", "", "<button \"" + f + "\">"));
         },
         [](Formloom &l, bool whole) {
             const std::vector<CButton *> buttons = static_cast<CButtonGroup *>(at(l, "90"))->buttons();
             ASSERT_EQ(1u, buttons.size());
             EXPECT_EQ(at(l, idRead(whole)), static_cast<CObject *>(buttons[0]));
         },
         false},
        {"page button id", 4, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CButton") + entry("67", "CButton") + entry("80", "CPanel") +
                         entry("90", "CTabControl", "", "<page \"" + f + "\" \"80\">"));
         },
         [&](Formloom &l, bool whole) {
             ASSERT_EQ(1, tabs(l)->pageCount());
             EXPECT_EQ(at(l, idRead(whole)), static_cast<CObject *>(tabs(l)->pageButton(0)));
         },
         false},
        {"page panel id", 4, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CPanel") + entry("67", "CPanel") + entry("80", "CButton") +
                         entry("90", "CTabControl", "", "<page \"80\" \"" + f + "\">"));
         },
         [&](Formloom &l, bool whole) {
             ASSERT_EQ(1, tabs(l)->pageCount());
             EXPECT_EQ(at(l, idRead(whole)), static_cast<CObject *>(tabs(l)->pagePanel(0)));
         },
         false},
        {"page active", 4, repeated('1'),
         [&](const std::string &f) {
             // The first page is active by default. "1111", whole or cut from five digits, is not
             // "1", so the second page must not take over and panel 2 stays.
             return form(entry("1", "CButton") + entry("2", "CPanel") + entry("3", "CButton") + entry("4", "CPanel") +
                         entry("90", "CTabControl", "", "<page \"1\" \"2\"><page \"3\" \"4\" active=\"" + f + "\">"));
         },
         [&](Formloom &l, bool) { EXPECT_EQ(at(l, "2"), static_cast<CObject *>(tabs(l)->activePage())); }, true},
        {"decoration panel id", 4, paddedId,
         [&](const std::string &f) {
             // The field names the page by its panel. "0067" puts label 80 on the page of panel
             // 67, the second one, and the cut "0006" on the page of panel 6, the first.
             return form(
                 entry("6", "CPanel") + entry("67", "CPanel") + entry("70", "CButton") + entry("71", "CButton") +
                 entry("80", "CLabel") +
                 entry("90", "CTabControl", "", "<page \"70\" \"6\"><page \"71\" \"67\"><deco \"" + f + "\" \"80\">"));
         },
         [&](Formloom &l, bool whole) {
             // Page 0 is panel 6's, page 1 panel 67's.
             EXPECT_EQ(std::vector<CWidget *>{CWidget::fromObject(at(l, "80"))}, tabs(l)->decorations(whole ? 1 : 0));
             EXPECT_TRUE(tabs(l)->decorations(whole ? 0 : 1).empty());
         },
         false},
        {"decoration widget id", 4, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CLabel") + entry("67", "CLabel") + entry("70", "CButton") + entry("80", "CPanel") +
                         entry("90", "CTabControl", "", "<page \"70\" \"80\"><deco \"80\" \"" + f + "\">"));
         },
         [&](Formloom &l, bool whole) {
             EXPECT_EQ(std::vector<CWidget *>{CWidget::fromObject(at(l, idRead(whole)))}, tabs(l)->decorations(0));
         },
         false},
        {"map id", 4, paddedId,
         [&](const std::string &f) { return form(entry("5", "CMapPanel", "", "<map \"" + f + "\" \"CMap\">")); },
         [](Formloom &l, bool whole) {
             // Neither 6 nor 67 is stored beforehand, so the entry has to make the map itself.
             // Both ids lie above panel 5, which a new map needs.
             CObject *map = at(l, idRead(whole));
             ASSERT_NE(nullptr, map);
             EXPECT_EQ(map, static_cast<CObject *>(static_cast<CMapPanel *>(at(l, "5"))->map()));
             EXPECT_EQ(nullptr, at(l, idNotRead(whole)));
         },
         false},
        {"map class", 19, prefixOf(mapClass + "x"),
         [&](const std::string &f) { return form(entry("5", "CMapPanel", "", "<map \"6\" \"" + f + "\">")); },
         [&](Formloom &l, bool) {
             // The test's map classes make probes, so the result is read from the object stored at
             // 6 and its log, not from the panel's map.
             ASSERT_NE(nullptr, probeAt(l, "6"));
             EXPECT_EQ(std::vector<std::string>{mapClass}, probeAt(l, "6")->calls);
         },
         false},
        {"sender id", 49, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CProbe") + entry("67", "CProbe") + entry("90", "CProbe") + "<con><a>" + f +
                         "</a><b>ping()</b><c>90</c><ch>onTimer()</ch></con>");
         },
         [&](Formloom &l, bool whole) {
             // The sender that must not be connected goes first, while the log is still empty; in
             // the other order its silence could not be told from the entry already there.
             probeAt(l, idNotRead(whole))->ping();
             EXPECT_EQ(nothing, probeAt(l, "90")->calls);
             probeAt(l, idRead(whole))->ping();
             EXPECT_EQ(onTimer, probeAt(l, "90")->calls);
         },
         false},
        // Blanks inside a member's parentheses do not count: cut, the text
        // loses its closing one and names no member.
        {"signal", 79, [](std::size_t n) { return "ping(" + std::string(n - 6, ' ') + ")"; },
         [&](const std::string &f) {
             return form(entry("6", "CProbe") + entry("7", "CProbe") + "<con><a>6</a><b>" + f +
                         "</b><c>7</c><ch>onTimer()</ch></con>");
         },
         [&](Formloom &l, bool whole) {
             // For 79 bytes the text is "ping(", 73 blanks and ")". With 74 blanks the closing
             // parenthesis is byte 80 and is lost, so no connection is made, yet the load still
             // succeeds.
             probeAt(l, "6")->ping();
             EXPECT_EQ(whole ? onTimer : nothing, probeAt(l, "7")->calls);
         },
         false},
        {"receiver id", 49, paddedId,
         [&](const std::string &f) {
             return form(entry("6", "CProbe") + entry("67", "CProbe") + entry("90", "CProbe") +
                         "<con><a>90</a><b>ping()</b><c>" + f + "</c><ch>onTimer()</ch></con>");
         },
         [&](Formloom &l, bool whole) {
             // One signal settles both sides: the receiver whose id was read logs the call, and
             // the other stays silent.
             probeAt(l, "90")->ping();
             EXPECT_EQ(onTimer, probeAt(l, idRead(whole))->calls);
             EXPECT_EQ(nothing, probeAt(l, idNotRead(whole))->calls);
         },
         false},
        {"member tag", 49, repeated('t'),
         [&](const std::string &f) {
             return form(entry("6", "CProbe") + entry("7", "CProbe") + "<con><a>6</a><b>ping()</b><c>7</c><" + f +
                         ">onTimer()</" + f + "></con>");
         },
         [&](Formloom &l, bool) {
             // A tag of 49 letters t is neither ch nor si, so nothing is connected whether it was
             // cut or not; only the reported cut differs.
             probeAt(l, "6")->ping();
             EXPECT_EQ(nothing, probeAt(l, "7")->calls);
         },
         true},
        {"member", 79, [](std::size_t n) { return "onTimer(" + std::string(n - 9, ' ') + ")"; },
         [&](const std::string &f) {
             return form(entry("6", "CProbe") + entry("7", "CProbe") + "<con><a>6</a><b>ping()</b><c>7</c><ch>" + f +
                         "</ch></con>");
         },
         [&](Formloom &l, bool whole) {
             // "onTimer(" and ")" take 9 bytes, so 70 blanks fill the field and 71 push the
             // closing parenthesis out of it.
             probeAt(l, "6")->ping();
             EXPECT_EQ(whole ? onTimer : nothing, probeAt(l, "7")->calls);
         },
         false},
    };
    int n = 0;
    for (const CapacityCase &row : rows) {
        // Both lengths matter: the first shows that a field of full capacity is not cut too early,
        // the second that the byte after it is dropped.
        for (const std::size_t length : {row.capacity, row.capacity + 1}) {
            const bool whole = length == row.capacity;
            SCOPED_TRACE(std::string(row.field) + (whole ? " at its capacity" : " one byte over"));
            const std::string text = row.text(length);
            // Guards the table itself: a text of another length would test something other than
            // the edge.
            ASSERT_EQ(length, text.size());
            // A new log for each length, so a cut heard in one case cannot count in the next. It
            // is declared outside loadCase and so outlives the loader that reports to it.
            CCutLog heard;
            loadCase(
                "capacity" + std::to_string(n++), row.files(text), true, [&](Formloom &l) { row.check(l, whole); },
                row.heardOnly ? &heard : NULL);
            if (row.heardOnly) {
                const std::vector<std::pair<std::size_t, std::size_t>> cut = {{row.capacity, length}};
                // The comparison is exact: no cut at all at the capacity, and a single one with
                // this capacity and full length one byte over. A cut in some other field of the
                // case would fail it too.
                EXPECT_EQ(whole ? decltype(cut)() : cut, heard.cuts);
            }
        }
    }
}

} // namespace
