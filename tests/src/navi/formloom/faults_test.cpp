// The loader under faults: a producer that makes nothing for its class, a
// widget whose property writes are thrown away, an image packet that goes
// or is damaged between load and drawing, and load called twice on one
// facade. Nothing crashes or leaks (the sanitizer build checks leaks); the
// rest of the description loads as it would without the fault.
#include "tests/src/navi/formloom/instantclock.h"
#include "tests/src/navi/formloom/loaderfixture.h"
#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classproducer.h"
#include "platform/basalt/contract.h"
#include "platform/basalt/timesource.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/hmi.h"
#include "src/navi/formloom/objectmanager.h"
#include "tests/support/zttest/fileutil.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Faults enter by three routes: a producer registered with the class factory, a probe that
// overrides its property dispatch, and a function that changes the packet file between load and
// show. The tests write small descriptions, load them through CHMI or Formloom, and read the
// outcome from counters and values kept in the probes and producers. The class factory and the
// assert handler are shared beyond a single test, so scope guards set them up and put them back.
// The last two tests inject no fault but load twice, and require the same object pointers
// afterwards.
ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::typedPath;
using fltest::xml;

// Reached through a function because the handler is a plain function pointer and can carry no
// state of its own; the list is built on first use.
std::vector<std::string> &assertTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

// Returns normally, so a load goes on after a failed check and the test can look at what it left
// behind.
void recordAssert(const zt_char *, zt_int32, const zt_char *text)
{
    assertTexts().push_back(text);
}

// Keeps the contract checks' texts for the time of a test.
class CAssertRecorder
{
public:
    // Emptied on entry, since the list outlives each test and the comparisons expect the whole
    // list to match.
    CAssertRecorder() : previous(zt_setAssertHandler(&recordAssert)) { assertTexts().clear(); }
    ~CAssertRecorder() { zt_setAssertHandler(previous); }

private:
    ZtAssertHandler previous;
};

// Registered under "CNothing" and making nothing, as a producer whose
// construction failed would.
class CNothingProducer : public IClassObjectProducer
{
public:
    CObject *create() override
    {
        // Counted so that a test can tell one request from a repeated one, or from none.
        ++asked;
        return NULL;
    }
    // Nothing to free: create hands out no object.
    void release(CObject **) override {}
    void getClassName(CMultiByteString &name) override { name = "CNothing"; }
    int asked = 0;
};

// A probe whose property writes never reach storage: the dispatcher is
// asked, and says nothing back.
class CLossyProbe : public CProbe
{
public:
    // Writes stop here before CProbe sees them, so its own count of writes stays at 0. Every other
    // mode is passed on, which leaves the rest of the probe working as usual.
    zt_int32 callTransmit(zt_int32 id, void **pp, CMetaClass::CallMode mode) override
    {
        if (mode == CMetaClass::WriteProperty) {
            ++dropped;
            return -1;
        }
        return CProbe::callTransmit(id, pp, mode);
    }
    // Tells a write that was tried and lost from one that was not tried at all.
    int dropped = 0;
};

class CLossyProducer : public CClassProducer<CLossyProbe>
{
public:
    // The string is the class name the description has to use, as in class="CLossyProbe".
    CLossyProducer() : CClassProducer<CLossyProbe>("CLossyProbe") {}
};

// Registers a producer for the time of a test.
template <typename Producer>
class CRegistered
{
public:
    // The factory is given the address of the member, so this object has to stay where it is until
    // it is destroyed. The tests declare it before the loader or CHMI, which is therefore
    // destroyed while the producer is still registered.
    CRegistered() { registered = CClassFactory::registerClassProducer(&producer); }
    // The destructor's body runs before the members go, so the producer is unregistered while it
    // still exists.
    ~CRegistered() { CClassFactory::unregisterClassProducer(&producer); }
    Producer producer;
    bool registered;
};

using fltest::CInstantClock;

#ifdef ZT_DIAGNOSTIC_BUILD
// Declared for the diagnostic build alone, as the comparisons with the recorded texts are compiled
// only there.
const char kFactoryFailed[] =
    "object create from CClassFactory failed, please register its class in CClassFactory!";
#endif

TEST_F(LoaderTest, ProducerMakingNothingStopsItsXmlFileOnly)
{
    CRegistered<CNothingProducer> nothing;
    ASSERT_TRUE(nothing.registered);
    CAssertRecorder asserts;
    // Two form files, the failing one first, so that finding "other" shows the load went on to the
    // next file.
    write("hmi/main.xml", xml("<file name=\"forms.xml\"/><file name=\"more.xml\"/>"));
    write("hmi/forms.xml", xml("<widget name=\"before\" class=\"CProbe\"/>"
                               "<widget name=\"none\" class=\"CNothing\"/>"
                               "<widget name=\"after\" class=\"CProbe\"/>"));
    write("hmi/more.xml", xml("<widget name=\"other\" class=\"CProbe\"><property class=\"int\" "
                              "name=\"level\">3</property></widget>"));
    CHMI hmi(typedPath("hmi/main.xml").c_str());
    // False even though the second file loads in full: one failed widget is enough for the overall
    // result.
    EXPECT_FALSE(hmi.load());
    EXPECT_EQ(1, nothing.producer.asked);
    EXPECT_TRUE(hmi.getHMIObject("before") != NULL);
    EXPECT_TRUE(hmi.getHMIObject("none") == NULL);
    EXPECT_TRUE(hmi.getHMIObject("after") == NULL); // the file stops at the failed widget
    CWidget *other = hmi.getHMIObject("other");
    ASSERT_TRUE(other != NULL);
    EXPECT_EQ(3, static_cast<CProbe *>(other)->level());
#ifdef ZT_DIAGNOSTIC_BUILD
    // One failed creation leaves exactly one text, so a second complaint about the same widget
    // would show here.
    EXPECT_EQ(std::vector<std::string>{kFactoryFailed}, assertTexts());
#endif
}

TEST_F(LoaderTest, ProducerMakingNothingLeavesItsCompactIdEmpty)
{
    CRegistered<CNothingProducer> nothing;
    ASSERT_TRUE(nothing.registered);
    CAssertRecorder asserts;
    write("cfg.txt", "<flash \"intro.txt\"><file \"f.txt\">");
    write("intro.txt", "");
    // 2 names the missing 1 as its parent; 3 stands alone.
    write("f.txt", "<w \"1\" \"CNothing\" \"\"><p \"note\" \"string\">lost</p></w>"
                   "<w \"2\" \"CProbe\" \"1\"><p \"note\" \"string\">orphan</p></w>"
                   "<w \"3\" \"CProbe\" \"\"><p \"note\" \"string\">kept</p></w>");
    Formloom loader("cfg.txt");
    // True here, where the XML load of the test above gives false for the same producer.
    EXPECT_TRUE(loader.loadEx());
    EXPECT_EQ(1, nothing.producer.asked);
    CObjectManager *objects = loader.objectManager();
    EXPECT_TRUE(objects->findObjectAt("1") == NULL);
    CObject *orphan = objects->findObjectAt("2");
    ASSERT_TRUE(orphan != NULL);
    EXPECT_TRUE(orphan->parent() == NULL);
    // The object with id 2 is made, but its note stays empty: with no parent found its properties
    // are not applied. The note of 3, which names no parent, does arrive.
    EXPECT_EQ("", static_cast<CProbe *>(orphan)->note());
    CObject *kept = objects->findObjectAt("3");
    ASSERT_TRUE(kept != NULL);
    EXPECT_EQ("kept", static_cast<CProbe *>(kept)->note());
#ifdef ZT_DIAGNOSTIC_BUILD
    EXPECT_EQ(std::vector<std::string>{kFactoryFailed}, assertTexts());
#endif
}

TEST_F(LoaderTest, WidgetThrowingItsValuesAwayLoadsAndShows)
{
    CRegistered<CLossyProducer> lossy;
    ASSERT_TRUE(lossy.registered);
    pack("img.pak", {{"icon.png", vrtest::patternPng(8, 8)}});
    // One value each of string, int, color and image, given to both widgets, so that differences
    // between them come from the class and not from the description.
    const std::string properties = "<property class=\"string\" name=\"note\">n</property>"
                                   "<property class=\"int\" name=\"level\">5</property>"
                                   "<property class=\"color\" name=\"tint\">#ff0000</property>"
                                   "<property class=\"image\" name=\"picture\">icon.png</property>";
    write("hmi/main.xml", xml("<imagepacket name=\"img.pak\"/><file name=\"forms.xml\"/>"));
    write("hmi/forms.xml", xml("<widget name=\"lossy\" class=\"CLossyProbe\" active=\"1\">" + properties +
                               "</widget><widget name=\"plain\" class=\"CProbe\" parent=\"lossy\">" + properties +
                               "</widget>"));
    CHMI hmi(typedPath("hmi/main.xml").c_str());
    EXPECT_TRUE(hmi.load());
    auto *thrown = static_cast<CLossyProbe *>(hmi.getHMIObject("lossy"));
    ASSERT_TRUE(thrown != NULL);
    // Four properties, four attempts: a lost write does not keep the loader from trying the next
    // one.
    EXPECT_EQ(4, thrown->dropped);
    EXPECT_EQ(0, thrown->writes);
    EXPECT_EQ("", thrown->note());
    EXPECT_EQ(0, thrown->level());
    EXPECT_TRUE(thrown->tint() == NULL);
    EXPECT_TRUE(thrown->picture() == NULL);
    auto *plain = static_cast<CProbe *>(hmi.getHMIObject("plain"));
    ASSERT_TRUE(plain != NULL);
    // The child of the lossy widget gets all four values, so the parent's losses do not spread.
    EXPECT_EQ(4, plain->writes);
    EXPECT_EQ("n", plain->note());
    EXPECT_EQ(5, plain->level());
    ASSERT_TRUE(plain->tint() != NULL);
    EXPECT_EQ(255, plain->tint()->r);
    EXPECT_TRUE(plain->picture() != NULL);
    EXPECT_TRUE(hmi.show());
}

// What the image box's corner shows once the form is drawn, after fault
// was done to the packet between load and drawing.
unsigned drawnAfter(const std::string &dir, void (*fault)(const std::string &packet))
{
    // Local, so the facade is gone on return, before the next case writes the packet afresh.
    CHMI hmi(typedPath("hmi/main.xml").c_str());
    // Larger than any 24-bit colour, so a failed load cannot pass for the background 0x102030.
    if (!hmi.load())
        return 0xFFFFFFFEu;
    fault(dir + "/res/img.pak");
    hmi.show();
    // Two pixels inside the image box, which starts at 8,8 within the panel: the image's colour if
    // it was drawn, otherwise the panel's background.
    return fltest::screenPixel(10, 10);
}

TEST_F(LoaderTest, PacketGoneOrDamagedBetweenLoadAndDrawingDrawsNoImage)
{
    // The image's bytes lie far past the index, beyond anything a reader
    // may have buffered when it opened the packet: drawing reads them from
    // the file as it is then.
    pack("img.pak", {{"big.bin", std::string(65536, 'b')}, {"icon.png", vrtest::patternPng(8, 8)}});
    write("hmi/main.xml", xml("<imagepacket name=\"img.pak\"/><file name=\"forms.xml\"/>"));
    write("hmi/forms.xml", xml("<widget name=\"main\" class=\"CPanel\" active=\"1\">"
                               "<property class=\"rect\" name=\"rect\">0,0,64,64</property>"
                               "<property class=\"color\" name=\"background\">#102030</property></widget>"
                               "<widget name=\"pic\" class=\"CImageBox\" parent=\"main\">"
                               "<property class=\"rect\" name=\"rect\">8,8,8,8</property>"
                               "<property class=\"image\" name=\"image\">icon.png</property></widget>"));
    const std::string packet = dir / "res/img.pak";
    // Kept in memory because the cases delete, empty or overwrite the file.
    const std::string whole = zttest::readFile(packet);
    const struct {
        const char *what;
        void (*fault)(const std::string &);
        bool imageDrawn;
    } cases[] = {
        {"untouched", [](const std::string &) {}, true},
        // The reader holds the file open, so its entries still read (on
        // Windows the removal is refused while it is open).
        {"removed",
         [](const std::string &path) {
             // Takes the error instead of letting remove throw, so a refused removal leaves the
             // case running with the packet in place.
             std::error_code ignored;
             std::filesystem::remove(path, ignored);
         },
         true},
        {"cut to nothing", [](const std::string &path) { std::filesystem::resize_file(path, 0); }, false},
        {"overwritten with zeros",
         [](const std::string &path) {
             // The size is read before the file is rewritten, so the packet keeps its length and
             // only its content is lost.
             zttest::writeFile(path, std::string(std::filesystem::file_size(path), '\0'));
         },
         false},
    };
    // 0 means not taken yet. "untouched" runs first and sets it; "removed" then has to show the
    // same colour.
    unsigned imagePixel = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Restored before each case, or the faults would add up: after "removed" there may be no
        // file left to resize.
        zttest::writeFile(packet, whole);
        const unsigned pixel = drawnAfter(dir.path(), c.fault);
        if (c.imageDrawn && imagePixel == 0)
            imagePixel = pixel;
        if (c.imageDrawn)
            EXPECT_EQ(imagePixel, pixel);
        else
            EXPECT_EQ(0x102030u, pixel);
    }
    // Without this, an image that was not drawn in any case would give the background everywhere
    // and pass all the comparisons above.
    EXPECT_NE(0x102030u, imagePixel);
}

TEST_F(LoaderTest, LoadTwiceOnOneFacadeChangesTheSameObjects)
{
    // The flash's waiting moves this clock's now instead of taking real time, which lets the test
    // measure the playing.
    CInstantClock clock;
    pack("img.pak", {{"icon.png", vrtest::patternPng(8, 8)}});
    write("hmi/main.xml",
          xml("<imagepacket name=\"img.pak\"/><flash name=\"intro.xml\"/><file name=\"forms.xml\"/>"));
    write("hmi/intro.xml", xml("<widget name=\"flash\" class=\"CStartupFlash\">"
                               "<property class=\"string\" name=\"images\">icon.png</property>"
                               "<property class=\"zt_uint16\" name=\"switchtime\">100</property></widget>"));
    write("hmi/forms.xml", xml("<widget name=\"p\" class=\"CProbe\" active=\"1\">"
                               "<property class=\"string\" name=\"note\">n</property>"
                               "<property class=\"color\" name=\"tint\">#00ff00</property></widget>"
                               "<widget name=\"q\" class=\"CProbe\" parent=\"p\"/>"
                               "<connection><from>p</from><signal>ping()</signal><to>q</to>"
                               "<channel>onTimer()</channel></connection>"));
    CHMI hmi(typedPath("hmi/main.xml").c_str());
    ASSERT_TRUE(hmi.load());
    auto *p = static_cast<CProbe *>(hmi.getHMIObject("p"));
    auto *q = static_cast<CProbe *>(hmi.getHMIObject("q"));
    ASSERT_TRUE(p != NULL && q != NULL);
    // Taken after the first load, so the later difference holds the second load alone: one image
    // shown for 100 ms.
    const zt_uint64 oneFlash = clock.now;

    EXPECT_TRUE(hmi.load());
    EXPECT_EQ(p, hmi.getHMIObject("p"));
    EXPECT_EQ(q, hmi.getHMIObject("q"));
    // Two properties times two loads: the second load writes the values again to the object it
    // finds.
    EXPECT_EQ(4, p->writes); // note and tint, once per load
    EXPECT_EQ(0, q->writes);
    EXPECT_EQ("n", p->note());
    // Compared as a whole list, so q being added to its parent a second time would show.
    EXPECT_EQ(std::vector<CObject *>{q}, p->children());
    EXPECT_GE(clock.now - oneFlash, 100u); // the flash plays again
    p->ping();
    // Asks just for some call, leaving open whether loading the connection twice delivers the
    // signal once or twice.
    EXPECT_FALSE(q->calls.empty());
    EXPECT_TRUE(hmi.show());
}

TEST_F(LoaderTest, LoadExTwiceOnOneFacadeLooksTheIdsUp)
{
    write("cfg.txt", "<flash \"intro.txt\"><file \"f.txt\">");
    write("intro.txt", "");
    write("f.txt", "<w \"1\" \"CProbe\" \"\"><p \"level\" \"int\">4</p></w><w \"2\" \"CProbe\" \"1\"></w>");
    Formloom loader("cfg.txt");
    ASSERT_TRUE(loader.loadEx());
    CObject *first = loader.objectManager()->findObjectAt("1");
    CObject *second = loader.objectManager()->findObjectAt("2");
    ASSERT_TRUE(first != NULL && second != NULL);
    EXPECT_TRUE(loader.loadEx());
    EXPECT_EQ(first, loader.objectManager()->findObjectAt("1"));
    EXPECT_EQ(second, loader.objectManager()->findObjectAt("2"));
    // The highest id in the file is 2, and a second load that gave out new places would raise it.
    EXPECT_EQ(2, loader.objectManager()->lastIndex());
    EXPECT_EQ(std::vector<CObject *>{second}, first->children());
    // One property times two loads; the ids are looked up, but the value is written each time.
    EXPECT_EQ(2, static_cast<CProbe *>(first)->writes);
}

} // namespace
