// desktopfiles: writes what the desktop knows the game by, from the game's own texts and option
// table: the menu entry (.desktop), the software centre's listing (AppStream metainfo) and the
// manual page, all three in the five languages the texts have (the manual in English).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "data/CSVReader.h"
#include "data/TextId.h"
#include "ui/KeyShortcuts.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    int32_t id = 0;
    std::string en, ko, ja, hans, hant;
    static auto CSVColumns() {
        return std::array{CSVColumn<Row>{"id", &Row::id},        CSVColumn<Row>{"en", &Row::en},
                          CSVColumn<Row>{"ko", &Row::ko},        CSVColumn<Row>{"ja", &Row::ja},
                          CSVColumn<Row>{"zh-Hans", &Row::hans}, CSVColumn<Row>{"zh-Hant", &Row::hant}};
    }
};

// A language as the desktop entry's keys and AppStream's xml:lang name it.
struct Language {
    std::string Row::*text;
    const char* desktop;  // empty: the untranslated key
    const char* xml;
};
const Language LANGUAGES[] = {{&Row::en, "", ""},
                              {&Row::ko, "ko", "ko"},
                              {&Row::ja, "ja", "ja"},
                              {&Row::hans, "zh_CN", "zh-Hans"},
                              {&Row::hant, "zh_TW", "zh-Hant"}};

struct Args {
    fs::path localize, out;
    std::string appId, binary, name, version, date, developer, contact;
};

class Texts {
public:
    explicit Texts(const fs::path& _dir) {
        for (const auto& entry : fs::directory_iterator(_dir)) {
            if (entry.path().extension() != ".csv") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (Row& row : CSVReader::MakeList<Row>(text.str(), 1, entry.path().string()))
                mRows[row.id] = std::move(row);
        }
    }
    const Row& Get(int32_t _id) const {
        const auto it = mRows.find(_id);
        if (it == mRows.end()) throw std::runtime_error("no text " + std::to_string(_id));
        return it->second;
    }
    const std::string& English(int32_t _id) const { return Get(_id).en; }

private:
    std::map<int32_t, Row> mRows;
};

std::string Xml(const std::string& _text) {
    std::string out;
    for (const char c : _text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Text for a roff line: backslashes and hyphens escaped, a leading dot or quote made plain.
std::string Roff(const std::string& _text) {
    std::string out;
    for (const char c : _text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A summary ends without a full stop, as the listing's guidelines ask.
std::string Summary(std::string _text) {
    while (!_text.empty() && (_text.back() == '.' || _text.back() == ' ')) _text.pop_back();
    return _text;
}

std::string DesktopEntry(const Texts& _texts, const Args& _args) {
    std::ostringstream out;
    out << "[Desktop Entry]\nType=Application\n";
    const auto localized = [&](const char* _key, int32_t _id) {
        const Row& row = _texts.Get(_id);
        for (const Language& lang : LANGUAGES) {
            out << _key;
            if (*lang.desktop != '\0') out << "[" << lang.desktop << "]";
            out << "=" << row.*lang.text << "\n";
        }
    };
    localized("Name", TextId::GAME_TITLE);
    localized("GenericName", TextId::DESKTOP_GENERIC_NAME);
    localized("Comment", TextId::DESKTOP_SUMMARY);
    localized("Keywords", TextId::DESKTOP_KEYWORDS);
    out << "Exec=" << _args.binary << "\n"
        << "Icon=" << _args.appId << "\n"
        << "Terminal=false\n"
        << "Categories=Game;CardGame;\n"
        << "StartupNotify=true\n"
        // SDL names the window after the program.
        << "StartupWMClass=" << _args.binary << "\n";
    return out.str();
}

std::string Metainfo(const Texts& _texts, const Args& _args) {
    std::ostringstream out;
    const auto localized = [&](const char* _tag, int32_t _id, const char* _indent, bool _summary) {
        const Row& row = _texts.Get(_id);
        for (const Language& lang : LANGUAGES) {
            const std::string text = _summary ? Summary(row.*lang.text) : row.*lang.text;
            out << _indent << "<" << _tag;
            if (*lang.xml != '\0') out << " xml:lang=\"" << lang.xml << "\"";
            out << ">" << Xml(text) << "</" << _tag << ">\n";
        }
    };
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<component type=\"desktop-application\">\n"
        << "  <id>" << _args.appId << "</id>\n"
        << "  <metadata_license>CC0-1.0</metadata_license>\n"
        << "  <project_license>LicenseRef-proprietary</project_license>\n";
    localized("name", TextId::GAME_TITLE, "  ", false);
    localized("summary", TextId::DESKTOP_SUMMARY, "  ", true);
    out << "  <description>\n";
    for (int32_t id = TextId::DESKTOP_DESCRIPTION_FIRST; id <= TextId::DESKTOP_DESCRIPTION_LAST; ++id)
        localized("p", id, "    ", false);
    out << "  </description>\n"
        << "  <developer_name>" << Xml(_args.developer) << "</developer_name>\n"
        << "  <update_contact>" << Xml(_args.contact) << "</update_contact>\n"
        << "  <launchable type=\"desktop-id\">" << _args.appId << ".desktop</launchable>\n"
        << "  <provides>\n    <binary>" << _args.binary << "</binary>\n  </provides>\n"
        << "  <categories>\n    <category>Game</category>\n    <category>CardGame</category>\n  "
           "</categories>\n"
        << "  <supports>\n    <control>pointing</control>\n    <control>keyboard</control>\n"
        << "    <control>touch</control>\n  </supports>\n"
        << "  <content_rating type=\"oars-1.1\"/>\n"
        << "  <releases>\n    <release version=\"" << _args.version << "\" date=\"" << _args.date
        << "\"/>\n  </releases>\n"
        << "</component>\n";
    return out.str();
}

std::string ManPage(const Texts& _texts, const Args& _args) {
    std::ostringstream out;
    out << ".TH "
        << "CARDHAVEN 6 \"" << _args.date << "\" \"" << Roff(_args.name + " " + _args.version)
        << "\" \"Games\"\n"
        << ".SH NAME\n"
        << _args.binary << " \\- " << Roff(Summary(_texts.English(TextId::DESKTOP_SUMMARY))) << "\n"
        << ".SH SYNOPSIS\n"
        << ".B " << _args.binary << "\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n";
    for (int32_t id = TextId::DESKTOP_DESCRIPTION_FIRST; id <= TextId::DESKTOP_DESCRIPTION_LAST; ++id) {
        if (id != TextId::DESKTOP_DESCRIPTION_FIRST) out << ".PP\n";
        out << Roff(_texts.English(id)) << "\n";
    }
    out << ".SH OPTIONS\n";
    for (const OptionDoc& option : OptionDocs()) {
        if (option.value.empty()) {
            out << ".TP\n.B " << Roff(std::string(option.name));
        } else {
            out << ".TP\n.BI \"" << Roff(std::string(option.name)) << " \" "
                << Roff(std::string(option.value));
        }
        out << "\n" << Roff(std::string(option.help)) << ".";
        if (!option.more.empty()) out << " " << Roff(std::string(option.more));
        out << "\n";
    }
    out << ".SH KEYS\n";
    for (const KeyShortcut& shortcut : KEY_SHORTCUTS) {
        const std::string& what = _texts.English(shortcut.text);
        out << ".TP\n.B " << Roff(KeyShortcutKeys(shortcut, [&](int32_t _id) { return _texts.English(_id); }))
            << "\n"
            << Roff(what) << ".\n";
    }
    out << ".SH FILES\n"
        << ".TP\n.I $XDG_DATA_HOME/cardhaven/\n"
        << "The data folder (\\fI~/.local/share/cardhaven/\\fR when XDG_DATA_HOME is not set, or the folder\n"
        << "named by \\fB\\-\\-data\\-dir\\fR).\n"
        << "\\fIprefs.db\\fR holds the player's progress and settings and the window's place and size;\n"
        << "\\fIservices/\\fR the local player, leaderboards and achievements;\n"
        << "\\fIanalytics/events.log\\fR the game's event log, which never leaves the machine;\n"
        << "\\fIcloud/\\fR the slot of the saved game.\n"
        << ".SH ENVIRONMENT\n"
        << ".TP\n.B XDG_DATA_HOME\n"
        << "Where the data folder lies, as above.\n"
        << ".SH EXIT STATUS\n"
        << "0 when the game ends normally; 1 when a script line fails, the game's files are damaged or no\n"
        << "window can be opened; 2 for an unknown or malformed option, or a script that cannot be read.\n";
    return out.str();
}

bool Write(const fs::path& _file, const std::string& _text) {
    std::ofstream out(_file, std::ios::binary);
    out << _text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    const std::map<std::string, std::string*> named{
        {"--app-id", &args.appId},    {"--binary", &args.binary}, {"--name", &args.name},
        {"--version", &args.version}, {"--date", &args.date},     {"--developer", &args.developer},
        {"--contact", &args.contact}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--localize") {
            args.localize = argv[i + 1];
        } else if (arg == "--out") {
            args.out = argv[i + 1];
        } else if (const auto it = named.find(arg); it != named.end()) {
            *it->second = argv[i + 1];
        }
    }
    if (args.localize.empty() || args.out.empty() || args.appId.empty() || args.binary.empty() ||
        args.version.empty() || args.date.empty()) {
        std::fprintf(stderr,
                     "usage: desktopfiles --localize DIR --out DIR --app-id ID --binary NAME --name NAME "
                     "--version V --date YYYY-MM-DD --developer NAME --contact MAIL\n");
        return 2;
    }
    try {
        const Texts texts(args.localize);
        fs::create_directories(args.out);
        const bool ok = Write(args.out / (args.appId + ".desktop"), DesktopEntry(texts, args)) &&
                        Write(args.out / (args.appId + ".metainfo.xml"), Metainfo(texts, args)) &&
                        Write(args.out / (args.binary + ".6"), ManPage(texts, args));
        if (!ok) {
            std::fprintf(stderr, "desktopfiles: cannot write into %s\n", args.out.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktopfiles: %s\n", e.what());
        return 1;
    }
    return 0;
}
