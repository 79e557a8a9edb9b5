// The startup flash of a description loaded more than once on one facade:
// each load plays the frames its own flash description gives, however
// often the flash object that an earlier load made is found again.
#include "tests/src/navi/formloom/instantclock.h"
#include "tests/src/navi/formloom/loaderfixture.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/timesource.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/hmi.h"
#include "src/navi/formloom/objectmanager.h"
#include "src/navi/formloom/startupflash.h"

#include <functional>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

namespace {

using fltest::LoaderTest;
using fltest::typedPath;
using fltest::xml;

using fltest::CInstantClock;

class FlashAgainTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        pack("img.pak", {{"f\\0.png", vrtest::patternPng(8, 8)}, {"f\\1.png", vrtest::patternPng(16, 4)}});
    }
    void TearDown() override
    {
        LoaderTest::TearDown();
    }
    // The frames a load draws, one screen update each; the load must give
    // true.
    zt_uint32 framesOf(const std::function<bool()> &load)
    {
        const zt_uint32 before = zt_getLastScreenUpdate().count;
        EXPECT_TRUE(load());
        return zt_getLastScreenUpdate().count - before;
    }

    CInstantClock clock{0};
};

// A flash description: the widget entry "flash" with one images property
// for each frame.
std::string flashOf(const std::vector<std::string> &frames)
{
    std::string properties;
    for (const std::string &frame : frames)
        properties += "<property class=\"string\" name=\"images\">" + frame + "</property>";
    return "<widget name=\"flash\" class=\"CStartupFlash\">" + properties +
           "<property class=\"zt_uint16\" name=\"switchtime\">100</property></widget>";
}

// The frames of the flash a load made, as the loader holds it.
std::vector<std::string> imagesOf(const Formloom &loader)
{
    CObject *flash = loader.objectManager()->findObject("flash");
    if (flash == NULL || !flash->inherits("CStartupFlash"))
        return {"(no flash)"};
    return static_cast<CStartupFlash *>(flash)->getImages();
}

TEST_F(FlashAgainTest, EachXmlLoadOnAFacadePlaysTheFramesOfItsOwnFlashDescription)
{
    write("hmi/main.xml", xml("<imagepacket name=\"img.pak\"/><flash name=\"intro.xml\"/>"));
    write("hmi/intro.xml", xml(flashOf({"f\\0.png", "f\\1.png"})));
    CHMI hmi(typedPath("hmi/main.xml").c_str());
    for (int load = 1; load <= 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        EXPECT_EQ(2u, framesOf([&hmi] { return hmi.load(); }));
    }
}

TEST_F(FlashAgainTest, AFlashFoundAgainHasOnlyTheFramesOfTheDescriptionReadNow)
{
    write("hmi/main.xml", xml("<imagepacket name=\"img.pak\"/><flash name=\"intro.xml\"/>"));
    const struct {
        const char *what;
        std::vector<std::string> frames;
    } rows[] = {
        {"two frames", {"f\\0.png", "f\\1.png"}},
        {"the same again", {"f\\0.png", "f\\1.png"}},
        {"one frame", {"f\\1.png"}},
        {"no frames", {}},
        {"three frames", {"f\\1.png", "f\\0.png", "f\\1.png"}},
    };
    Formloom loader(typedPath("hmi/main.xml").c_str());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        write("hmi/intro.xml", xml(flashOf(row.frames)));
        EXPECT_EQ(row.frames.size(), framesOf([&loader] { return loader.load(); }));
        EXPECT_EQ(row.frames, imagesOf(loader));
    }
}

// Two flash descriptions of one configuration that name the same flash:
// each plays its own frames. Within one description, a second entry of the
// flash adds to what the first gave, and plays all of it.
TEST_F(FlashAgainTest, EachFlashDescriptionOfALoadStartsTheFlashAfresh)
{
    const struct {
        const char *what;
        std::vector<std::string> files; // the flash descriptions, in order
        zt_uint32 frames;               // played by one load
        std::vector<std::string> images;
    } rows[] = {
        {"two descriptions", {xml(flashOf({"f\\0.png", "f\\1.png"})), xml(flashOf({"f\\1.png"}))}, 2 + 1, {"f\\1.png"}},
        {"one description with two entries",
         {xml(flashOf({"f\\0.png"}) + flashOf({"f\\1.png"}))},
         1 + 2,
         {"f\\0.png", "f\\1.png"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        std::string config = "<imagepacket name=\"img.pak\"/>";
        for (std::size_t i = 0; i < row.files.size(); ++i) {
            const std::string name = "flash" + std::to_string(i) + ".xml";
            write("hmi/" + name, row.files[i]);
            config += "<flash name=\"" + name + "\"/>";
        }
        write("hmi/main.xml", xml(config));
        Formloom loader(typedPath("hmi/main.xml").c_str());
        for (int load = 1; load <= 2; ++load) {
            SCOPED_TRACE("load " + std::to_string(load));
            EXPECT_EQ(row.frames, framesOf([&loader] { return loader.load(); }));
            EXPECT_EQ(row.images, imagesOf(loader));
        }
    }
}

// The compact flash is the load's own object, made afresh each time.
TEST_F(FlashAgainTest, EachCompactLoadPlaysTheFramesOfItsOwnFlashDescription)
{
    write("cfg.txt", "<imagepacket \"img.pak\"><flashpacket \"img.pak\"><flash \"intro.txt\">\n");
    write("intro.txt", "<w \"0\" \"CStartupFlash\" \"\"><p \"images\" \"string\">f\\0.png</p>"
                       "<p \"images\" \"string\">f\\1.png</p></w>");
    CHMI hmi("cfg.txt");
    for (int load = 1; load <= 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        EXPECT_EQ(2u, framesOf([&hmi] { return hmi.loadEx(); }));
    }
}

} // namespace
