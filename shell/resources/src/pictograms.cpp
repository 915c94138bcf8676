/*
 * Draws the toolbar pictures and icons in code, from rows of colour letters and from simple
 * shapes. Each public function returns a finished Canvas by value and keeps nothing between calls.
 * Later drawing lies over earlier drawing, so the order of the steps is part of the picture.
 * Module buttons are put together from a kind and an action mark, the close button reuses the
 * sheet of the new button, and two pictures are mirror images of others, so a change to a shared
 * part shows in several places.
 */
#include "pictograms.h"

namespace qavo::resources {

namespace {

Canvas button() { return Canvas(16, 16); }

// A sheet of paper with a folded corner.
Canvas page() {
    Canvas c = button();
    // One letter stands for one pixel, and the first two arguments give the upper left corner. A
    // full button picture thus needs 16 rows of 16 letters; the dots leave the margin around the
    // sheet.
    c.pattern(0, 0, {
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkwwk...",
        "..kwwwwwwkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
    });
    return c;
}

// Small marks of the module buttons, drawn over the kind in the lower right corner.
void actionMark(Canvas& c, ModuleAction action) {
    // The marks are 7 x 7, so from 9, 9 they cover columns and rows 9 to 15 and end exactly at the
    // last pixel of a 16 x 16 button. A larger mark would need a smaller offset.
    constexpr int x = 9, y = 9;
    // There is no default case: an action added to the enum draws no mark until it gets a case
    // here.
    switch (action) {
    case ModuleAction::Add:
        c.pattern(x, y, {"..GGG..", "..GgG..", "GGGgGGG", "GgggggG", "GGGgGGG", "..GgG..", "..GGG.."});
        break;
    case ModuleAction::Import:
        c.pattern(x, y, {"..ooo..", "..ooo..", "ooooooo", ".ooooo.", "..ooo..", "...o...", "kkkkkkk"});
        break;
    // This cross serves closeButton as well as the module buttons, so a change shows in both.
    case ModuleAction::Delete:
        c.pattern(x, y, {"rr...rr", "rrr.rrr", ".rrrrr.", "..rrr..", ".rrrrr.", "rrr.rrr", "rr...rr"});
        break;
    case ModuleAction::Edit:
        c.pattern(x, y, {".....rr", "....yyr", "...yyy.", "..yyy..", ".yyy...", "kyy....", "kk....."});
        break;
    case ModuleAction::View:
        c.pattern(x, y, {".kkk...", "kcwck..", "kccck..", ".kkkk..", "....nn.", ".....nn", "......n"});
        break;
    }
}

// The pictures of the module kinds, 12 x 12 in the upper left corner.
void kindPicture(Canvas& c, ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Channel: {
        // Three waves of a river.
        constexpr int rise[6] = {0, 0, 1, 2, 2, 1};
        // The rise table holds one wave of six columns and is run through twice across the 12
        // columns. Each wave takes four rows: at base 1 the blue line moves between rows 1 and 3
        // and the light blue one lies a row below, down to row 4. The next base is 5, so the waves
        // touch but do not overlap.
        for (int base : {1, 5, 9})
            for (int x = 0; x < 12; ++x) {
                c.pixel(x, base + rise[x % 6], colour::kBlue);
                c.pixel(x, base + rise[x % 6] + 1, colour::kLightBlue);
            }
        break;
    }
    case ModuleKind::Runoff:
        c.pattern(0, 0, {
            "....ssss....",
            "..ssssssss..",
            ".ssssssssss.",
            "ssssssssssss",
            ".ssssssssss.",
            "............",
            ".b...b...b..",
            ".b...b...b..",
            "...b...b...b",
            "...b...b...b",
            ".b...b...b..",
            ".b...b...b..",
        });
        break;
    case ModuleKind::Route:
        // Six rows starting at row 2 end at row 7, so this picture stays clear of the action mark,
        // which begins at row 9.
        c.pattern(0, 2, {
            "......k.....",
            "rrr...kk.ggg",
            "rrrkkkkkkggg",
            "rrrkkkkkkggg",
            "rrr...kk.ggg",
            "......k.....",
        });
        break;
    case ModuleKind::Reservoir:
        c.pattern(0, 0, {
            "............",
            "............",
            ".......sss..",
            ".......ssss.",
            "cccccccssss.",
            "bbbbbbbsssss",
            "bbbbbbbsssss",
            "bbbbbbbsssss",
            "bbbbbbbsssss",
            "bbbbbbbsssss",
            "nnnnnnnnnnnn",
            "............",
        });
        break;
    case ModuleKind::Irrigation:
        c.pattern(0, 0, {
            "............",
            ".g...g...g..",
            "ggg.ggg.ggg.",
            ".g...g...g..",
            ".g...g...g..",
            "nnnnnnnnnnnn",
            "............",
            "...g...g...g",
            "..ggg.ggg.gg",
            "...g...g...g",
            "...g...g...g",
            "nnnnnnnnnnnn",
        });
        break;
    case ModuleKind::GaugingStation:
        c.pattern(0, 0, {
            "....kkk.....",
            "....rrrk....",
            "....www.....",
            "....rrrkk...",
            "....www.....",
            "....rrrk....",
            "....www.....",
            "bbbbrrrkkbbb",
            "ccccwwwcccc.",
            "bbbbrrrbbbbb",
            "ccccwwwccccc",
            "bbbbkkkbbbbb",
        });
        break;
    }
}

}  // namespace

Canvas exitButton() {
    Canvas c = button();
    // The arrow runs from inside the door through its right edge, so the edge is broken in the two
    // middle rows.
    c.pattern(0, 0, {
        "................",
        ".nnnnnnnnn......",
        ".nsssssssn......",
        ".nsssssssn......",
        ".nsssssssn..g...",
        ".nsssssssn..gg..",
        ".nsssssssn..ggg.",
        ".nsssggggggggggg",
        ".nsssggggggggggg",
        ".nsssssssn..ggg.",
        ".nsssssssn..gg..",
        ".nsssssssn..g...",
        ".nsssssssn......",
        ".nsssssssn......",
        ".nnnnnnnnn......",
        "................",
    });
    return c;
}

// The plain sheet without a mark; closeButton starts from the same sheet.
Canvas newButton() { return page(); }

Canvas openButton() {
    Canvas c = button();
    c.pattern(0, 0, {
        "................",
        "................",
        ".nnnnn..........",
        "nyyyyyn.........",
        "nyyyyyynnnnnnnn.",
        "nyyyyyyyyyyyyyyn",
        "nnnnnnnnnnnnnnnn",
        "noooooooooooooon",
        "noooooooooooooon",
        "noooooooooooooon",
        "noooooooooooooon",
        "noooooooooooooon",
        "noooooooooooooon",
        "nnnnnnnnnnnnnnnn",
        "................",
        "................",
    });
    return c;
}

Canvas saveButton() {
    Canvas c = button();
    c.pattern(0, 0, {
        "................",
        ".BBBBBBBBBBBBBB.",
        ".BBBssssssssBBB.",
        ".BBBssssdsssBBB.",
        ".BBBssssdsssBBB.",
        ".BBBssssssssBBB.",
        ".BBBBBBBBBBBBBB.",
        ".BBwwwwwwwwwwBB.",
        ".BBwkkkkkkkkwBB.",
        ".BBwwwwwwwwwwBB.",
        ".BBwkkkkkkkkwBB.",
        ".BBwwwwwwwwwwBB.",
        ".BBwwwwwwwwwwBB.",
        ".BBBBBBBBBBBBBB.",
        "................",
        "................",
    });
    return c;
}

Canvas closeButton() {
    // The sheet must come first. The cross from 9, 9 covers its lower right corner and reaches
    // past its edge, which ends at column 13.
    Canvas c = page();
    actionMark(c, ModuleAction::Delete);
    return c;
}

Canvas nextPageButton() {
    Canvas c = button();
    c.pattern(0, 0, {
        "................",
        "................",
        "................",
        "...B.....B......",
        "...BB....BB.....",
        "...BBB...BBB....",
        "...BBBB..BBBB...",
        "...BBBBB.BBBBB..",
        "...BBBBB.BBBBB..",
        "...BBBB..BBBB...",
        "...BBB...BBB....",
        "...BB....BB.....",
        "...B.....B......",
        "................",
        "................",
        "................",
    });
    return c;
}

// Derived from nextPageButton, so the two arrowheads cannot drift apart in shape: column 3 lands
// in column 12, and the heads point left.
Canvas previousPageButton() { return nextPageButton().mirroredLeftRight(); }

Canvas runButton() {
    Canvas c = button();
    c.pattern(0, 0, {
        "................",
        "....G...........",
        "....GG..........",
        "....GgG.........",
        "....GggG........",
        "....GgggG.......",
        "....GggggG......",
        "....GgggggG.....",
        "....GgggggG.....",
        "....GggggG......",
        "....GgggG.......",
        "....GggG........",
        "....GgG.........",
        "....GG..........",
        "....G...........",
        "................",
    });
    return c;
}

Canvas aboutButton() {
    Canvas c = button();
    c.pattern(0, 0, {
        ".....BBBBBB.....",
        "...BBBBBBBBBB...",
        "..BBBBwwwwBBBB..",
        ".BBBBwwBBwwBBBB.",
        ".BBBBwwBBwwBBBB.",
        "BBBBBBBBBwwBBBBB",
        "BBBBBBBBwwBBBBBB",
        "BBBBBBBwwBBBBBBB",
        "BBBBBBBwwBBBBBBB",
        "BBBBBBBwwBBBBBBB",
        ".BBBBBBBBBBBBBB.",
        ".BBBBBBwwBBBBBB.",
        "..BBBBBwwBBBBB..",
        "...BBBBBBBBBB...",
        ".....BBBBBB.....",
        "................",
    });
    return c;
}

// Six kinds and five actions give 30 buttons from 11 drawings. The kind is drawn first because its
// 12 x 12 area and the mark share columns and rows 9 to 11, where the mark has to stay on top.
Canvas moduleButton(ModuleKind kind, ModuleAction action) {
    Canvas c = button();
    kindPicture(c, kind);
    actionMark(c, action);
    return c;
}

Canvas programIcon() {
    // A catchment: sky, green hills and a river running down to the front.
    Canvas c(32, 32);
    c.fill(1, 1, 30, 30, colour::kLightBlue);
    // Both hills are discs that reach beyond the 32 x 32 picture. This one spans rows 16 to 44, so
    // only its upper part can show.
    c.disc(8, 30, 14, colour::kGreen);
    c.disc(26, 32, 14, colour::kDarkGreen);
    c.disc(24, 7, 4, colour::kYellow);
    for (int y = 8; y <= 30; ++y) {
        // The middle of the river swings with a period of 8 rows, 0 to 4 columns and back, while
        // (y - 8) / 6 drifts it slowly to the right. At y = 8 it is 14 + 0 - 2 + 0 = 12, at y = 20
        // it is 14 + 4 - 2 + 2 = 18.
        const int x = 14 + (y % 8 < 4 ? y % 8 : 8 - y % 8) - 2 + (y - 8) / 6;
        // Whole-number division widens the river in steps of 8 rows: half is 1 at the top (3
        // columns) and 3 at y = 30 (7 columns), which makes the front look nearer.
        const int half = 1 + (y - 8) / 8;
        c.fill(x - half, y, x + half, y, colour::kBlue);
    }
    // Drawn last, since the hills run into the border pixels that the sky left free.
    c.frame(0, 0, 31, 31, colour::kDarkBlue);
    return c;
}

Canvas teamIcon() {
    // Three people side by side.
    Canvas c(32, 32);
    struct Person { int x; int y; unsigned shirt; };
    // The middle person comes last and stands two rows higher, so the blue shirt lies over the
    // inner shoulders of the other two: it spans columns 9 to 23, the left one 1 to 15.
    for (const Person& p : {Person{8, 12, colour::kGreen}, Person{24, 12, colour::kOrange}, Person{16, 10, colour::kBlue}}) {
        c.disc(p.x, p.y + 12, 7, p.shirt);
        // Squares off the lower half of the shoulder disc and carries the shirt down to the last
        // row, 31.
        c.fill(p.x - 7, p.y + 13, p.x + 7, 31, p.shirt);
        // The black disc is one pixel larger than the yellow one drawn over it, which leaves a
        // dark rim around the head.
        c.disc(p.x, p.y, 4, colour::kBlack);
        c.disc(p.x, p.y, 3, colour::kYellow);
    }
    return c;
}

Canvas upIcon() {
    Canvas c = button();
    c.pattern(0, 0, {
        "................",
        "................",
        ".......kk.......",
        "......kkkk......",
        ".....kkkkkk.....",
        "....kkkkkkkk....",
        "...kkkkkkkkkk...",
        "..kkkkkkkkkkkk..",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "......kkkk......",
        "................",
        "................",
    });
    return c;
}

// The arrow has two empty rows above and below, so the flipped picture keeps the same place on its
// button.
Canvas downIcon() { return upIcon().mirroredTopBottom(); }

}  // namespace qavo::resources
