#pragma once
// The program state: the program-wide variables of the shell, from start-up to the end of
// the run, in one struct. The shell's procedures (and the menu editor and hot functions built
// on them) reach it through program(); a ProgramStateScope makes a fresh one current.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/fs/replace_file.h"
#include "shell/param_file.h"
#include "shell/text_column.h"

namespace qx {

// A menu table: option texts as shown (two blanks each side) and their command texts.
struct MenuTable {
    TextColumn options;
    TextColumn commands;
    int count() const { return static_cast<int>(options.size()); }
};

struct ProgramState {
    // Window corners (rows and columns from 0), the colour scheme's to begin with.
    int TOPR = kColourDefaults.TOPR, TOPC = kColourDefaults.TOPC, BOTR = 0, BOTC = 0; // main menu
    // Sub-menus; BOTR2, BOTC2 also for the hot-function menu and the editor.
    int TOPR2 = kColourDefaults.TOPR2, TOPC2 = kColourDefaults.TOPC2, BOTR2 = 0, BOTC2 = 0;
    int TOPRH = kColourDefaults.TOPRH, TOPCH = kColourDefaults.TOPCH; // hot-function menu

    // Colours (attributes 0-255).
    int NORM_DISP = kColourDefaults.NORM_DISP, CLOCK_DISP = kColourDefaults.CLOCK_DISP;
    int WIN1STAN = kColourDefaults.WIN1STAN, WIN1EHAN = kColourDefaults.WIN1EHAN;
    int WIN2STAN = kColourDefaults.WIN2STAN, WIN2EHAN = kColourDefaults.WIN2EHAN;
    int HOTSTAN = kColourDefaults.HOTSTAN, HOTEHAN = kColourDefaults.HOTEHAN;
    int VCOLSTAN = kColourDefaults.VCOLSTAN, VCOLEHAN = kColourDefaults.VCOLEHAN;
    int VMODEIN = kColourDefaults.VMODEIN; // file-manager screen mode 1-4

    int MODEIN = 24; // last screen row at start
    int MXCOL = 79;  // last screen column at start
    std::string WHERAT; // home directory, ending in "\"
    int HELP_NUMBE = 1;
    bool NOHELP = false;
    bool WINSAVED = false;
    bool WIN1COORD = false;
    bool OK = true;
    bool SET_ABEND = false;
    int exitStatus = 0; // the program's exit status when it ends through CLOSIT
    std::string HOLDDOSC; // colour setting at start: "standard,enhanced"
    std::string WDATE2;   // date text of the status line

    // Menu tables: the main menu (id "1"), the hot-function table (id "h") and the sub-menus.
    MenuTable MENU1;
    MenuTable MENUH;
    std::map<std::string, MenuTable> SUBMENUS;
    std::vector<std::string> TABNAME; // ids of every table but the hot-function table
    bool menuByteOrderMark = false;   // the menu file began with a UTF-8 byte-order mark
    // The menu data file as it was when it was loaded: a save finds out from it whether
    // another program replaced the file since.
    std::optional<host::fs::FileIdentity> menuIdentity;
    // Raised by each run of the menu editor that changed the tables and by each colour change:
    // a list shown before then is out of date, and a choice made from it names an entry that
    // may have moved.
    unsigned menusChanged = 0;
    TextColumn& OPTION1() { return MENU1.options; }
    TextColumn& LINE_CMD1() { return MENU1.commands; }
    TextColumn& OPTIONH() { return MENUH.options; }
    TextColumn& LINE_CMDH() { return MENUH.commands; }
    int TABLE1() const { return MENU1.count(); }
    int TABLEH() const { return MENUH.count(); }
    // The table of an id: "1" the main menu, "h" or "H" the hot-function table, any other a
    // sub-menu; null when there is no such table.
    MenuTable* menuTable(std::string_view id);

    // Working values of the main loop.
    int ANS = 0, ANS2 = 0;
    bool NESTED = false, COMBACK = true;
    std::string VALSTR;   // id of the sub-menu being opened
    std::string PSWRD;    // unscrambled password of the chosen entry
    int PAS2 = 0;         // position of the password mark in the chosen command text
    std::string GETPSWRD; // the text typed as password
};

// The current program state; only valid inside a ProgramStateScope.
ProgramState& program();
bool hasProgram();

// Makes a fresh program state current for its lifetime (the previous one comes back after).
class ProgramStateScope {
public:
    ProgramStateScope();
    ~ProgramStateScope();
    ProgramStateScope(const ProgramStateScope&) = delete;
    ProgramStateScope& operator=(const ProgramStateScope&) = delete;
    ProgramState& state() { return state_; }

private:
    ProgramState state_;
    ProgramState* previous_;
};

// Keeps (and may set) the help number of the screen in use, and puts back the one it found
// when the scope ends, so that F1 after a screen closes helps with the screen under it again.
class HelpNumberKept {
public:
    HelpNumberKept() : kept_(program().HELP_NUMBE) {}
    explicit HelpNumberKept(int number) : HelpNumberKept() { program().HELP_NUMBE = number; }
    ~HelpNumberKept() { program().HELP_NUMBE = kept_; }
    HelpNumberKept(const HelpNumberKept&) = delete;
    HelpNumberKept& operator=(const HelpNumberKept&) = delete;

private:
    int kept_;
};

} // namespace qx
