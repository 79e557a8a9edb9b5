// formloom_stress <scene> <size> [--write DIR]
//
// Loads a generated XML description through CHMI, as an application does,
// and prints how long the load, a click on the first button (ring and
// pair scenes) and the release took. One scene a run, so that a wrapper
// such as /usr/bin/time -v measures its time and peak memory:
//   ring N      N buttons, each clicked() to the next one's click(), the
//               last back to the first twice; one click on the first
//   pair N      two buttons clicking each other, loaded N times on one
//               facade; one click on the first
//   chain N     N panels, each the parent of the next
//   siblings N  N panels under one form, named so that they are released
//               before it
//   pages N     a tab control of N pages (button and panel each), the
//               middle one active
//   tabs N      the same, each page with a decoration
//   group N     a button group of N buttons
// With --write DIR the description is written to DIR (DIR/main.xml is the
// configuration, for hmiview or hmicheck) and not loaded.
#include "platform/vitrine/button.h"
#include "platform/vitrine/widget.h"
#include "src/navi/formloom/hmi.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string numbered(const char *prefix, long i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

std::string widget(const std::string &name, const char *className, const std::string &parent,
                   const std::string &body = "")
{
    std::string text = "  <widget name=\"" + name + "\" class=\"" + className + "\"";
    if (!parent.empty())
        text += " parent=\"" + parent + "\"";
    return text + (body.empty() ? "/>\n" : ">" + body + "</widget>\n");
}

std::string connection(const std::string &from, const std::string &to)
{
    return "  <connection><from>" + from + "</from><signal>clicked()</signal><to>" + to +
           "</to><channel>click()</channel></connection>\n";
}

const char box[] = "<property class=\"rect\" name=\"rect\">0,0,800,480</property>";

// The form file's entries for scene; empty for an unknown scene.
std::string forms(const std::string &scene, long n)
{
    std::string text;
    if (scene == "ring" || scene == "pair") {
        const long length = scene == "ring" ? n : 2;
        text += "  <widget name=\"form\" class=\"CPanel\" active=\"1\">" + std::string(box) + "</widget>\n";
        for (long i = 0; i < length; ++i)
            text += widget(numbered("b", i), "CButton", "form");
        for (long i = 0; i + 1 < length; ++i)
            text += connection(numbered("b", i), numbered("b", i + 1));
        text += connection(numbered("b", length - 1), numbered("b", 0));
        if (scene == "ring")
            text += connection(numbered("b", length - 1), numbered("b", 0));
    } else if (scene == "chain") {
        text += "  <widget name=\"" + numbered("w", 0) + "\" class=\"CPanel\" active=\"1\">" + box + "</widget>\n";
        for (long i = 1; i < n; ++i)
            text += widget(numbered("w", i), "CPanel", numbered("w", i - 1));
    } else if (scene == "siblings") {
        text += "  <widget name=\"parent\" class=\"CPanel\" active=\"1\">" + std::string(box) + "</widget>\n";
        for (long i = 0; i < n; ++i)
            text += widget(numbered("child", i), "CPanel", "parent");
    } else if (scene == "pages" || scene == "tabs") {
        const bool decorated = scene == "tabs";
        text += "  <widget name=\"form\" class=\"CPanel\" active=\"1\">" + std::string(box) + "</widget>\n";
        for (long i = 0; i < n; ++i) {
            text += widget(numbered("b", i), "CButton", "form");
            text += widget(numbered("p", i), "CPanel", "form");
            if (decorated)
                text += widget(numbered("d", i), "CLabel", "form");
        }
        std::string entries;
        for (long i = 0; i < n; ++i) {
            entries += "<page button=\"" + numbered("b", i) + "\" panel=\"" + numbered("p", i) + "\"" +
                       (i == n / 2 ? " active=\"1\"" : "") + "/>";
            if (decorated)
                entries += "<deco panel=\"" + numbered("p", i) + "\" widget=\"" + numbered("d", i) + "\"/>";
        }
        text += widget("tabs", "CTabControl", "form", entries);
    } else if (scene == "group") {
        text += "  <widget name=\"form\" class=\"CPanel\" active=\"1\">" + std::string(box) + "</widget>\n";
        std::string entries;
        for (long i = 0; i < n; ++i) {
            text += widget(numbered("b", i), "CButton", "form");
            entries += "<button name=\"" + numbered("b", i) + "\"/>";
        }
        text += widget("group", "CButtonGroup", "form", entries);
    }
    return text;
}

bool writeFile(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--write")) {
        std::fprintf(stderr, "usage: formloom_stress ring|pair|chain|siblings|pages|tabs|group <size> [--write DIR]\n");
        return 2;
    }
    const std::string scene = argv[1];
    const long n = std::atol(argv[2]);
    const std::string text = n > 0 ? forms(scene, n) : std::string();
    if (text.empty()) {
        std::fprintf(stderr, "formloom_stress: no scene %s of size %s\n", argv[1], argv[2]);
        return 2;
    }

    const std::filesystem::path dir = argc == 5 ? std::filesystem::path(argv[4])
                                                : std::filesystem::temp_directory_path() /
                                                      ("formloom_stress_" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    if (!writeFile(dir / "main.xml", "<hmi>\n  <file name=\"forms.xml\"/>\n</hmi>\n") ||
        !writeFile(dir / "forms.xml", "<hmi>\n" + text + "</hmi>\n")) {
        std::fprintf(stderr, "formloom_stress: cannot write to %s\n", dir.string().c_str());
        return 1;
    }
    if (argc == 5)
        return 0;

    const std::string config = (dir / "main.xml").string();
    const int loads = scene == "pair" ? static_cast<int>(n) : 1;
    double loadSeconds = 0;
    double clickSeconds = 0;
    double releaseSeconds = 0;
    bool loaded = true;
    {
        std::unique_ptr<ZT::CHMI> hmi(new ZT::CHMI(config.c_str()));
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < loads; ++i)
            loaded = hmi->load() && loaded;
        loadSeconds = secondsSince(start);
        if (scene == "ring" || scene == "pair") {
            ZT::CWidget *first = hmi->getHMIObject(numbered("b", 0).c_str());
            if (first == NULL || !first->inherits("CButton")) {
                std::fprintf(stderr, "formloom_stress: no first button\n");
                return 1;
            }
            start = std::chrono::steady_clock::now();
            static_cast<ZT::CButton *>(first)->click();
            clickSeconds = secondsSince(start);
        }
        // The loader releases its objects with the facade.
        start = std::chrono::steady_clock::now();
        hmi.reset();
        releaseSeconds = secondsSince(start);
    }
    std::filesystem::remove_all(dir);
    std::printf("%s %ld: load %.3f s, click %.3f s, release %.3f s%s\n", scene.c_str(), n, loadSeconds, clickSeconds,
                releaseSeconds, loaded ? "" : " (did not load in full)");
    return loaded ? 0 : 1;
}
