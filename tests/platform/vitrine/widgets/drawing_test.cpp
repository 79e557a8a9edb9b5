/*
 * Draws widgets on a test screen and reads the pixels back, so positions, clipping, colours and
 * stacking are checked as they appear. A test sets its widgets up first and then calls show() on
 * the outermost one; later changes reach the screen through update() or through the widget that
 * handles a click. Expected positions are screen coordinates worked out from the boxes given to
 * the widgets. The font file chosen in CFontRegistry is shared by the tests, so those that change
 * it put the default one back.
 */
#include "platform/basalt/screen.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/eventdispatcher.h"
#include "platform/vitrine/fontregistry.h"
#include "platform/vitrine/imagebox.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/menubutton.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"

#include "tests/platform/vitrine/child/vitrinechild.h"
#include "tests/platform/vitrine/widgets/widgettest.h"

#include "tests/support/zttest/fileutil.h"
#include "tests/support/zttest/platform.h"
#include "tests/support/zttest/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

ZT_USE_NAMESPACE
using vwtest::colour;
using vwtest::Rgb;

namespace {

// Also the colour of screen that no widget has drawn on, which is how the tests notice drawing
// outside a box.
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kGreen{0, 255, 0};

class DrawingTest : public vwtest::ScreenTest
{
protected:
    // Pixels whose three channels all lie above 160: text drawn in white.
    int countLight(int x, int y, int width, int height) const
    {
        // Soft edge pixels count once they are bright enough in all three channels. A blue or dark
        // background never does, as its red and green stay below the limit.
        int n = 0;
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i) {
                const Rgb p = pixel(i, j);
                if (p.r > 160 && p.g > 160 && p.b > 160)
                    ++n;
            }
        return n;
    }
};

struct PixelRow {
    const char *what;
    int x, y;
    Rgb expected;
};

void expectPixels(SDL_Surface *screen, const std::vector<PixelRow> &rows)
{
    // EXPECT and not ASSERT, so one wrong pixel does not hide the rows after it.
    for (const PixelRow &row : rows)
        EXPECT_EQ(row.expected, sdltest::pixelAt(screen, row.x, row.y))
            << row.what << " at " << row.x << "," << row.y << ": " << sdltest::toString(row.expected) << " expected, "
            << sdltest::toString(sdltest::pixelAt(screen, row.x, row.y)) << " found";
}

TEST_F(DrawingTest, APanelFillsItsBoxAndCutsItsChildren)
{
    CPanel form;
    // Covers x 10 to 109 and y 10 to 89 on the screen.
    form.setRelativeGeometry(10, 10, 100, 80);
    CColor red = colour(255, 0, 0);
    form.setBackground(&red);
    CPanel inside(&form);
    // Relative to the form, so it starts at (100, 80) on the screen. Of its 50 x 50 pixels just 10
    // x 10 lie inside the form, and the rest must be cut.
    inside.setRelativeGeometry(90, 70, 50, 50);
    CColor blue = colour(0, 0, 255);
    inside.setBackground(&blue);
    CPanel hidden(&form);
    // Would cover the form's top left corner, including the point (15, 15) tested below, if it
    // were drawn.
    hidden.setRelativeGeometry(0, 0, 20, 20);
    hidden.setBackground(&blue);
    hidden.setVisible(false);
    form.show();

    expectPixels(screen, {
                             {"form's top left", 10, 10, kRed},
                             {"form's right edge above the child", 109, 79, kRed},
                             {"form's bottom edge left of the child", 99, 89, kRed},
                             {"left of the form", 9, 10, kBlack},
                             {"below the form", 50, 90, kBlack},
                             {"child, inside the form", 100, 80, kBlue},
                             {"child, last pixel inside the form", 109, 89, kBlue},
                             {"child, cut at the form's right edge", 110, 85, kBlack},
                             {"child, cut at the form's bottom edge", 105, 90, kBlack},
                             {"hidden child", 15, 15, kRed},
                         });
}

TEST_F(DrawingTest, FramesAndTranslucentFills)
{
    CPanel form;
    form.setRelativeGeometry(0, 0, 60, 40);
    CColor red = colour(255, 0, 0);
    CColor green = colour(0, 255, 0);
    CColor halfBlue = colour(0, 0, 255, 128);
    form.setBackground(&red);
    form.setBorderColor(&green);
    // The frame lies inside the box: in 60 x 40 it takes columns 0, 1, 58, 59 and rows 0, 1, 38,
    // 39.
    form.setBorderWidth(2);
    CPanel glass(&form);
    glass.setRelativeGeometry(20, 10, 20, 20);
    glass.setBackground(&halfBlue);
    form.show();

    expectPixels(screen, {
                             {"frame, outer pixel", 0, 0, kGreen},
                             {"frame, second pixel", 1, 20, kGreen},
                             {"inside the frame", 2, 20, kRed},
                             {"frame at the right", 59, 20, kGreen},
                             {"frame at the bottom", 30, 38, kGreen},
                         });
    // Half-transparent blue over red: 128 of 255 parts blue give about 128, and the 127 parts left
    // give red about 127. The tolerance of 2 leaves room for rounding.
    const Rgb blended = pixel(30, 20);
    EXPECT_NEAR(127, blended.r, 2);
    EXPECT_EQ(0, blended.g);
    EXPECT_NEAR(128, blended.b, 2);
}

TEST_F(DrawingTest, AnImageBoxCentresItsImageAndCutsIt)
{
    const Rgb fill{10, 200, 30};
    // One image is smaller than its boxes and the other larger than its box, and both have a
    // single fill, so any point inside them has a known colour.
    vwtest::Pictures pictures({{"pics/block.png", 20, 10, fill}, {"pics/large.png", 30, 30, fill}});
    CPanel form;
    form.setRelativeGeometry(0, 0, 200, 100);
    CColor grey = colour(50, 50, 50);
    form.setBackground(&grey);
    const Rgb kGrey{50, 50, 50};

    CImageBox centred(&form);
    // A 20 x 10 image centred in 60 x 40 starts at ((60 - 20) / 2, (40 - 10) / 2) = (20, 15) and
    // ends at (39, 24).
    centred.setRelativeGeometry(0, 0, 60, 40);
    centred.setImage(pictures.image("pics\\block.png"));
    CImageBox corner(&form);
    corner.setRelativeGeometry(100, 0, 60, 40);
    // Without centring the image starts at the box's own corner, (100, 0).
    corner.setCentered(false);
    corner.setImage(pictures.image("pics\\block.png"));
    CImageBox small(&form);
    // The 30 x 30 image is larger than this box both ways, so it fills x 100 to 109 and y 60 to 65
    // and must not spill over.
    small.setRelativeGeometry(100, 60, 10, 6);
    small.setImage(pictures.image("pics\\large.png"));
    CImageBox missing(&form);
    missing.setRelativeGeometry(160, 60, 20, 20);
    // No picture of this name was put in above; the form's grey has to show through.
    missing.setImage(pictures.image("pics\\none.png"));
    form.show();

    expectPixels(screen, {
                             {"centred image, top left", 20, 15, fill},
                             {"centred image, bottom right", 39, 24, fill},
                             {"left of the centred image", 19, 15, kGrey},
                             {"right of the centred image", 40, 24, kGrey},
                             {"above the centred image", 25, 14, kGrey},
                             {"image at the corner", 100, 0, fill},
                             {"image at the corner, last", 119, 9, fill},
                             {"beside the corner image", 120, 5, kGrey},
                             {"large image cut to its box", 100, 60, fill},
                             {"large image cut to its box, last", 109, 65, fill},
                             {"right of the small box", 110, 62, kGrey},
                             {"below the small box", 105, 66, kGrey},
                             {"missing image draws nothing", 170, 70, kGrey},
                         });
    // Two boxes drew this image, yet it was decoded once: the decoded picture is shared.
    EXPECT_EQ(1, pictures.image("pics\\block.png")->decodeCount());
}

TEST_F(DrawingTest, ImagesKeepTheirPixels)
{
    // Declared before the resources that read a file in it, so the directory is removed after they
    // are closed.
    zttest::TempDir dir("zt_vitrine_pattern");
    CResManage resources(vrtest::packTree(dir, {{"p.png", vrtest::patternPng(6, 4)}}, Stored).c_str());
    CHMIImage *picture = new CHMIImage("p.png", &resources);
    ASSERT_TRUE(resources.registerImageRes("p.png", picture));
    CImageBox box;
    // The box is exactly as large as the picture, so centring adds no offset and picture pixel (x,
    // y) lands at (30 + x, 20 + y).
    box.setRelativeGeometry(30, 20, 6, 4);
    box.setImage(picture);
    box.show();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(sdltest::patternColour(x, y), pixel(30 + x, 20 + y)) << x << "," << y;
}

TEST_F(DrawingTest, ALabelDrawsItsTitleInsideItsBox)
{
    CPanel form;
    form.setRelativeGeometry(0, 0, 300, 200);
    CColor white = colour(255, 255, 255);
    CColor blue = colour(0, 0, 200);
    CFontSpec font;
    font.pixelSize = 20;
    const struct {
        int align;
        int y;
    } rows[] = {{0, 10}, {1, 60}, {2, 110}};
    // The labels are children of the form and are destroyed before it, as the vector is declared
    // later.
    std::vector<std::unique_ptr<CLabel>> labels;
    for (const auto &row : rows) {
        labels.emplace_back(new CLabel(&form));
        CLabel &label = *labels.back();
        // The box takes x 20 to 259; the rows lie 50 pixels apart, so the strips checked around
        // one label never touch the next.
        label.setRelativeGeometry(20, row.y, 240, 30);
        label.setBackground(&blue);
        label.setTextColor(&white);
        label.setFont(&font);
        label.setTextAlign(row.align);
        label.setTitle("HHHH");
    }
    form.show();

    zt_int32 textWidth = 0, textHeight = 0;
    // The measured width places the strips that must stay free of text below, so they fit whatever
    // width the font gives.
    ASSERT_TRUE(CFontRegistry::textSize("HHHH", font, &textWidth, &textHeight));
    ASSERT_GT(textWidth, 20);
    // Keeps the text under half the box, so that the free strips beside it are wide enough to mean
    // something.
    ASSERT_LT(textWidth, 120);
    for (const auto &row : rows) {
        // Light text inside the box, background at its corners, nothing
        // outside it.
        EXPECT_GT(countLight(20, row.y, 240, 30), 40) << row.align;
        EXPECT_EQ(Rgb({0, 0, 200}), pixel(20, row.y)) << row.align;
        EXPECT_EQ(Rgb({0, 0, 200}), pixel(259, row.y + 29)) << row.align;
        // The form has no background, so anything other than black beside the box would be text or
        // fill that escaped.
        EXPECT_EQ(0, countOther(0, row.y - 5, 20, 40, kBlack)) << row.align;
        EXPECT_EQ(0, countOther(260, row.y - 5, 40, 40, kBlack)) << row.align;
    }
    // Where each alignment puts the text: left, centre, right.
    EXPECT_EQ(0, countLight(20 + textWidth + 2, 10, 240 - textWidth - 2, 30));
    // With a text 60 wide, the centred one starts (240 - 60) / 2 = 90 pixels into the box and ends
    // at 150. The strips before and after it stop 2 pixels short, as glyphs may reach slightly
    // past the measured width.
    EXPECT_EQ(0, countLight(20, 60, (240 - textWidth) / 2 - 2, 30));
    EXPECT_EQ(0, countLight(20 + (240 + textWidth) / 2 + 2, 60, (240 - textWidth) / 2 - 2, 30));
    EXPECT_EQ(0, countLight(20, 110, 240 - textWidth - 2, 30));
    EXPECT_GT(countLight(20, 10, textWidth + 2, 30), 40);
}

TEST_F(DrawingTest, TextIsCutToItsWidget)
{
    CColor white = colour(255, 255, 255);
    CFontSpec font;
    font.pixelSize = 40;
    CLabel label;
    // Far too small for a 40 pixel font: the text is cut to x 10 to 39 and y 10 to 21. The strips
    // above, to the right and below must stay black.
    label.setRelativeGeometry(10, 10, 30, 12);
    label.setTextColor(&white);
    label.setFont(&font);
    label.setTitle("WWWWWW");
    label.show();
    EXPECT_GT(countLight(10, 10, 30, 12), 0);
    EXPECT_EQ(0, countOther(0, 0, 80, 10, kBlack));
    EXPECT_EQ(0, countOther(40, 0, 40, 60, kBlack));
    EXPECT_EQ(0, countOther(0, 22, 40, 40, kBlack));
}

TEST_F(DrawingTest, TheFontFileIsChosenByACall)
{
    // Kept to choose it again at the end, since the choice outlasts this test.
    const std::string regular = CFontRegistry::defaultFontFile();
    // Has to be installed at this path, or the assertion on choosing it fails.
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    CFontSpec font;
    font.pixelSize = 30;
    zt_int32 regularWidth = 0, boldWidth = 0;
    EXPECT_EQ(regular, CFontRegistry::fontFile().getString());
    ASSERT_TRUE(CFontRegistry::textSize("Wide text", font, &regularWidth, nullptr));

    // A missing file, an empty name and null are refused, and a refusal leaves the file chosen
    // before in use.
    EXPECT_FALSE(CFontRegistry::setFontFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(CFontRegistry::setFontFile(""));
    EXPECT_FALSE(CFontRegistry::setFontFile(nullptr));
    EXPECT_EQ(regular, CFontRegistry::fontFile().getString());

    ASSERT_TRUE(CFontRegistry::setFontFile(bold.c_str()));
    EXPECT_EQ(bold, CFontRegistry::fontFile().getString());
    ASSERT_TRUE(CFontRegistry::textSize("Wide text", font, &boldWidth, nullptr));
    // The same text at the same size comes out wider, so measuring follows the newly chosen file.
    EXPECT_GT(boldWidth, regularWidth);
    ASSERT_TRUE(CFontRegistry::setFontFile(regular.c_str()));
}

// Texts are kept rendered between frames; each change of what a text
// looks like draws it anew: its colour, its size, its weight, the title
// itself, and the font file.
TEST_F(DrawingTest, AKeptTextIsDrawnAgainWhenItsLookChanges)
{
    const std::string regular = CFontRegistry::defaultFontFile();
    const std::string boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    CColor white = colour(255, 255, 255);
    CColor red = colour(255, 0, 0);
    CLabel label;
    label.setRelativeGeometry(0, 0, 200, 40);
    label.setTextColor(&white);
    label.setTitle("Kept text");
    label.show();
    // Counts exact matches, so the soft edges of the glyphs, mixed with the background, are left
    // out.
    const auto countColour = [this](Rgb c) { return countPixels(0, 0, 200, 40, c); };
    const int whiteAt16 = countColour(Rgb{255, 255, 255});
    ASSERT_GT(whiteAt16, 20);
    // Draws the unchanged text over itself; the count must not move.
    label.update();
    EXPECT_EQ(whiteAt16, countColour(Rgb{255, 255, 255}));

    // Every step draws on a cleared screen, so only what it draws counts.
    const auto redraw = [this, &label] {
        SDL_FillRect(screen, nullptr, 0);
        label.update();
    };
    label.setTextColor(&red);
    redraw();
    EXPECT_EQ(0, countColour(Rgb{255, 255, 255}));
    // Same glyphs in another colour: as many full red pixels as there were white ones, and no
    // white left from the kept rendering.
    EXPECT_EQ(whiteAt16, countColour(Rgb{255, 0, 0}));

    label.setTextColor(&white);
    CFontSpec font;
    // More solid pixels than at the default size. Each of these steps changes one aspect and
    // compares with the count before it.
    font.pixelSize = 24;
    label.setFont(&font);
    redraw();
    const int whiteAt24 = countColour(Rgb{255, 255, 255});
    EXPECT_GT(whiteAt24, whiteAt16);
    font.bold = true;
    label.setFont(&font);
    redraw();
    const int whiteBold = countColour(Rgb{255, 255, 255});
    EXPECT_GT(whiteBold, whiteAt24);
    // Still bold, so the shorter title is compared with the bold count of the longer one.
    label.setTitle("Kept");
    redraw();
    EXPECT_LT(countColour(Rgb{255, 255, 255}), whiteBold);
    // Title and weight go back to what whiteAt24 was counted with, so that the font file is the
    // one difference left.
    label.setTitle("Kept text");

    font.bold = false;
    label.setFont(&font);
    ASSERT_TRUE(CFontRegistry::setFontFile(boldFile.c_str()));
    redraw();
    const int whiteFromBoldFile = countColour(Rgb{255, 255, 255});
    // Chosen again before the next check, both to show that the first look comes back exactly and
    // to leave the default file for later tests.
    ASSERT_TRUE(CFontRegistry::setFontFile(regular.c_str()));
    redraw();
    EXPECT_EQ(whiteAt24, countColour(Rgb{255, 255, 255}));
    EXPECT_GT(whiteFromBoldFile, whiteAt24);
}

// More texts than are kept: the first ones are dropped on the way and
// drawn again the same when they come back.
TEST_F(DrawingTest, TextsBeyondWhatIsKeptDrawTheSame)
{
    CColor white = colour(255, 255, 255);
    CLabel label;
    label.setRelativeGeometry(0, 0, 120, 30);
    label.setTextColor(&white);
    label.show();
    // Clears the screen before drawing, so the count belongs to this title alone.
    const auto drawn = [this, &label](const std::string &title) {
        SDL_FillRect(screen, nullptr, 0);
        label.setTitle(title);
        label.update();
        return countPixels(0, 0, 120, 30, Rgb{255, 255, 255});
    };
    // Both counts are taken before the loop, as the reference for the same texts drawn later.
    const int first = drawn("t0");
    const int last = drawn("t9999");
    // Blank drawings would compare equal too, so the text has to be really there.
    ASSERT_GT(first, 5);
    for (int i = 1; i < 10000; ++i)
        drawn("t" + std::to_string(i));
    // By now 9999 other texts have been drawn since t0, while t9999 was the last one of the loop:
    // one check is for a text long out of use, the other for one just drawn.
    EXPECT_EQ(first, drawn("t0"));
    EXPECT_EQ(last, drawn("t9999"));
}

// A font file that goes away after it was chosen draws texts blank, and
// says so once, naming the file and the call that chooses another.
// The child chooses the copy, removes it, measures a text at two sizes
// (nothing, 0 wide), chooses the font file again and measures it; only
// the first failure is told.
TEST_F(DrawingTest, AFontFileThatCannotBeOpenedIsToldOnce)
{
    const std::string regular = CFontRegistry::defaultFontFile();
    // The child removes a copy in a directory of its own, so the installed font file is not
    // touched.
    zttest::TempDir dir("zt_vitrine_font");
    const std::string copy = dir.write("gone.ttf", zttest::readFile(regular));

    // A separate process gives the message a fresh start, lets its error output be read whole, and
    // leaves the font choice of this process alone.
    const zttest::ProgramResult run = vrtest::runVitrineChild({"font", copy, regular});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(zttest::consoleText("vitrine: cannot open the font file " + copy +
                                  ": texts are drawn blank. Install it (Debian: fonts-dejavu-core) or choose "
                                  "another with CFontRegistry::setFontFile.\n"),
              run.err);
}

TEST_F(DrawingTest, UpdateRedrawsOnlyTheWidgetAndKeepsUpperFormsOnTop)
{
    CColor red = colour(255, 0, 0), green = colour(0, 255, 0), blue = colour(0, 0, 255);
    CPanel lower, upper;
    lower.setRelativeGeometry(0, 0, 100, 100);
    lower.setBackground(&red);
    CPanel child(&lower);
    child.setRelativeGeometry(50, 50, 40, 40);
    child.setBackground(&red);
    upper.setRelativeGeometry(60, 60, 60, 60);
    upper.setBackground(&green);
    lower.show();
    // Shown second, so it lies above the lower form. The two overlap at 60 to 99 both ways, which
    // includes most of the child's box, 50 to 89.
    upper.show();

    child.setBackground(&blue);
    // Nothing yet: a property change draws nothing.
    EXPECT_EQ(kRed, pixel(55, 55));
    child.update();
    // The part of the screen last refreshed is the child's box, 40 x 40 at (50, 50), and not the
    // whole form.
    const ZtScreenUpdate last = zt_getLastScreenUpdate();
    EXPECT_EQ(50, last.x);
    EXPECT_EQ(50, last.y);
    EXPECT_EQ(40u, last.width);
    EXPECT_EQ(40u, last.height);
    expectPixels(screen, {
                             {"the updated child", 55, 55, kBlue},
                             {"the child under the upper form", 70, 70, kGreen},
                             {"the lower form beside the child", 45, 45, kRed},
                             {"the upper form beside the child", 110, 110, kGreen},
                         });
}

TEST_F(DrawingTest, TheScrollBarMovesTheListByARow)
{
    CColor white = colour(255, 255, 255), yellow = colour(200, 200, 0);
    const Rgb kYellow{200, 200, 0};
    // The bar is given no colours here, so these two are what it draws by itself.
    const Rgb kThumb{0x90, 0x90, 0x90};
    const Rgb kTrack{0xE8, 0xE8, 0xE8};
    CPanel form;
    form.setRelativeGeometry(0, 0, 200, 200);
    CListBox list(&form);
    list.setRelativeGeometry(0, 0, 100, 60);
    list.setRowHeight(20);
    list.setBackground(&white);
    list.setAlternateBackground(&yellow);
    // Empty titles keep the middle of a row free of text, so the sampled pixel shows the row's
    // background.
    for (int i = 0; i < 10; ++i)
        list.addItem("");
    CScrollBar bar(&form);
    bar.setRelativeGeometry(100, 0, 20, 100);
    ASSERT_TRUE(bar.setContent(&list));
    form.show();

    // Rows 0, 1, 2 in view: white, yellow, white; the thumb at 20 to 37,
    // below the up arrow. A click on the track moves three rows.
    const struct {
        const char *step;
        int clickX, clickY; // -1: none
        // The background goes with the row's number and not with its place in view: with row 1
        // first the colours read yellow, white, yellow. Three rows on from row 1, row 4 is even
        // again, so white comes first.
        Rgb rows[3];
        int thumbTop;
    } steps[] = {
        {"start", -1, -1, {vwtest::Rgb{255, 255, 255}, kYellow, vwtest::Rgb{255, 255, 255}}, 20},
        {"down arrow", 110, 90, {kYellow, vwtest::Rgb{255, 255, 255}, kYellow}, 26},
        {"down arrow", 110, 90, {vwtest::Rgb{255, 255, 255}, kYellow, vwtest::Rgb{255, 255, 255}}, 32},
        {"up arrow", 110, 5, {kYellow, vwtest::Rgb{255, 255, 255}, kYellow}, 26},
        {"track below the thumb", 110, 70, {vwtest::Rgb{255, 255, 255}, kYellow, vwtest::Rgb{255, 255, 255}}, 44},
    };
    for (const auto &s : steps) {
        // The clicks go through the form, as a user's would: y 90 hits the down arrow at 80 to 99,
        // y 5 the up arrow, and y 70 the track below a thumb that covers 26 to 43.
        if (s.clickX >= 0)
            CEventDispatcher::click(&form, s.clickX, s.clickY);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(s.rows[r], pixel(50, 20 * r + 10)) << s.step << " row " << r;
        // At the top, 20, the pixel above the thumb belongs to the up arrow and not to the track.
        if (s.thumbTop > 20) {
            EXPECT_EQ(kTrack, pixel(110, s.thumbTop - 1)) << s.step;
        }
        EXPECT_EQ(kThumb, pixel(110, s.thumbTop + 1)) << s.step;
        EXPECT_EQ(kThumb, pixel(110, s.thumbTop + 16)) << s.step;
        // The thumb is 18 high, so this is the first track pixel under it; for a top of 26 that is
        // y 44.
        EXPECT_EQ(kTrack, pixel(110, s.thumbTop + 18)) << s.step;
    }
    EXPECT_EQ(4, list.firstVisibleRow());

    // Dragging the thumb 12 pixels up moves two rows (42 pixels for 7).
    CEventDispatcher::mousePress(&form, 110, 50);
    // The press at y 50 took hold of the thumb, which covers 44 to 61. Six pixels make a row, so
    // 12 up lead from row 4 to row 2 and put the thumb's top at 32.
    CEventDispatcher::mouseMove(&form, 110, 38);
    CEventDispatcher::mouseRelease(&form, 110, 38);
    EXPECT_EQ(2, list.firstVisibleRow());
    EXPECT_EQ(vwtest::Rgb({255, 255, 255}), pixel(50, 10));
    EXPECT_EQ(kThumb, pixel(110, 33));
}

TEST_F(DrawingTest, TheMapPanelDrawsTilesAroundTheCentreAndZooms)
{
    const Rgb kTileA{220, 40, 40};
    const Rgb kTileB{40, 40, 220};
    const Rgb kGround{10, 10, 10};
    // The images are 8 and 16 pixels wide, yet a tile covers 50 at zoom 1: they are stretched to
    // the tile, whatever their own size.
    vwtest::Pictures pictures({{"tiles/a.png", 8, 8, kTileA}, {"tiles/b.png", 16, 16, kTileB}});
    CPanel form;
    form.setRelativeGeometry(0, 0, 200, 100);
    CMapPanel panel(&form);
    panel.setRelativeGeometry(0, 0, 200, 100);
    CColor ground = colour(10, 10, 10);
    panel.setBackground(&ground);
    CMap map;
    map.setTileSize(50);
    map.setColumns(2);
    map.addTile(pictures.image("tiles\\a.png"));
    map.addTile(pictures.image("tiles\\b.png"));
    map.moveTo(50, 25);
    ASSERT_TRUE(panel.setMap(&map));
    form.show();

    // Map point (50, 25) at the panel's middle (100, 50): at zoom 1 tile a
    // covers 50..99 x 25..74, tile b 100..149; at zoom 2 a covers 0..99
    // and b 100..199, both 0..99 down.
    expectPixels(screen, {
                             {"zoom 1, tile a", 52, 27, kTileA},
                             {"zoom 1, tile a, last", 99, 74, kTileA},
                             {"zoom 1, tile b", 100, 27, kTileB},
                             {"zoom 1, tile b, last", 149, 74, kTileB},
                             {"zoom 1, left of the map", 49, 50, kGround},
                             {"zoom 1, above the map", 60, 24, kGround},
                             {"zoom 1, right of the map", 150, 90, kGround},
                         });
    // The middle of the zoom-in button, whose corner is at (160, 8) in a panel 200 wide: 160 + 16
    // and 8 + 16.
    CEventDispatcher::click(&form, 176, 24);
    EXPECT_EQ(2, map.zoom());
    expectPixels(screen, {
                             {"zoom 2, tile a", 0, 0, kTileA},
                             {"zoom 2, tile a", 99, 99, kTileA},
                             {"zoom 2, tile b", 100, 99, kTileB},
                             {"zoom 2, tile b", 150, 90, kTileB},
                         });
    // The middle of the zoom-out button, 40 pixels further down.
    CEventDispatcher::click(&form, 176, 64);
    EXPECT_EQ(1, map.zoom());
    // Tile a covered this point at zoom 2. Ground here means that the panel was drawn afresh and
    // the larger tile is gone.
    EXPECT_EQ(kGround, pixel(20, 50));
}

TEST_F(DrawingTest, TheTabControlRedrawsTheFormWhenAPageButtonIsClicked)
{
    CColor red = colour(255, 0, 0), blue = colour(0, 0, 255), grey = colour(30, 30, 30);
    CPanel form;
    form.setRelativeGeometry(0, 0, 200, 150);
    form.setBackground(&grey);
    CTabControl tabs(&form);
    tabs.setRelativeGeometry(0, 0, 200, 150);
    CButton first(&tabs), second(&tabs);
    first.setRelativeGeometry(0, 0, 60, 40);
    second.setRelativeGeometry(60, 0, 60, 40);
    CPanel redPage(&tabs), bluePage(&tabs);
    redPage.setRelativeGeometry(0, 40, 200, 110);
    redPage.setBackground(&red);
    // Half as wide as the red page, so a switch uncovers the right half, where leftovers of the
    // old page would be seen.
    bluePage.setRelativeGeometry(0, 40, 100, 110);
    bluePage.setBackground(&blue);
    CLabel badge(&form);
    // A child of the form and not of the tab control, so redrawing the tab control's pages alone
    // would not bring it up.
    badge.setRelativeGeometry(150, 5, 20, 20);
    CColor green = colour(0, 255, 0);
    badge.setBackground(&green);
    // The first page added is the active one, so the form first shows red, and the badge, which
    // decorates the other page, stays hidden.
    ASSERT_TRUE(tabs.addPage(&first, &redPage));
    ASSERT_TRUE(tabs.addPage(&second, &bluePage));
    ASSERT_TRUE(tabs.addDecoration(&bluePage, &badge));
    form.show();
    EXPECT_EQ(kRed, pixel(150, 100));
    EXPECT_EQ(Rgb({30, 30, 30}), pixel(160, 15));

    // Hits the second button, x 60 to 119. The test calls no update(), so what changes on the
    // screen comes from the click alone.
    CEventDispatcher::click(&form, 90, 20);
    expectPixels(screen, {
                             {"the blue page", 50, 100, kBlue},
                             {"the red page is gone", 150, 100, Rgb{30, 30, 30}},
                             {"the decoration shows", 160, 15, kGreen},
                         });
}

TEST_F(DrawingTest, AMenuButtonPutsItsImageAboveItsTitle)
{
    const Rgb fill{10, 200, 30};
    vwtest::Pictures pictures({{"icon.png", 20, 20, fill}});
    CColor white = colour(255, 255, 255), dark = colour(20, 20, 20);
    CMenuButton button;
    button.setRelativeGeometry(0, 0, 80, 100);
    button.setBackground(&dark);
    button.setImage(pictures.image("icon.png"));
    button.setTextColor(&white);
    button.setTitle("Go");
    button.show();
    zt_int32 textHeight = 0;
    // Measures with the button's own font, since the test sets none.
    ASSERT_TRUE(CFontRegistry::textSize("Go", *button.font(), nullptr, &textHeight));
    // The title takes a band at the bottom, as high as the text plus 8, and the image is centred
    // in what is left. With a text height of 20 the band is 28 and the image starts at (100 - 28 -
    // 20) / 2 = 26.
    const int band = textHeight + 8;
    const int imageTop = (100 - band - 20) / 2;
    // Across, the image is centred in the whole width: (80 - 20) / 2 = 30, up to 49.
    EXPECT_EQ(fill, pixel(30, imageTop));
    EXPECT_EQ(fill, pixel(49, imageTop + 19));
    EXPECT_FALSE(fill == pixel(30, imageTop - 2));
    // The image's fill has little red and is not counted as light, so this area may hold the image
    // but no part of the title.
    EXPECT_EQ(0, countLight(2, 2, 76, 100 - band - 2));
    EXPECT_GT(countLight(2, 100 - band, 76, band - 2), 5);
}

} // namespace
