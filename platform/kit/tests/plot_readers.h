// Small readers of the plot file formats for which Debian has no reader:
// each walks the whole file by the format's own rules and answers what it
// found, or a fault. They are written from the formats' published layouts,
// apart from the kit's writers, so that a fault of a writer shows here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::test {

// These readers walk a whole plot file held in a string, count what it draws and gather the reach
// of its coordinates, so a test can check a writer's output without an image. Each format has a
// result struct; for the vector formats a non-empty fault means the walk stopped or ended badly,
// and the counts then cover just what came before it. Extent starts inside out, so the first point
// added sets all four bounds. The Draw reader calls itself for groups and passes the box that the
// contents must stay inside. Pixels and its reader serve rendered pages and show a refusal by a
// zero size.
struct Extent {
    long x0 = 1L << 40, y0 = 1L << 40, x1 = -(1L << 40), y1 = -(1L << 40);
    void add(long x, long y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool empty() const { return x0 > x1; }
};

// ---------------------------------------------------------------- Tektronix 4014

struct TekPicture {
    std::string fault;
    int vectors = 0;  // lines drawn
    int moves = 0;
    Extent extent;
};

// Graph mode starts with GS (0x1D): the first address moves, the next ones
// draw. An address is High Y (0x20-0x3F), an optional Extra byte and Low Y
// (both 0x60-0x7F: the first of two such bytes is the Extra byte), High X
// (0x20-0x3F) and Low X (0x40-0x5F), which ends it; bytes left out repeat
// those of the last address. US (0x1F) returns to alpha mode; ESC starts a
// two-byte command (or a CSI sequence of a terminal emulator).
inline TekPicture readTek(const std::string& data) {
    TekPicture p;
    // dark marks that the next complete address moves without drawing. afterLowY tells High X from
    // High Y, which share the range 0x20-0x3F.
    bool graph = false, dark = true, afterLowY = false;
    int hiY = 0, loY = 0, hiX = 0, extra = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Escapes are taken before the mode is looked at, and they change neither graph nor dark,
        // so a command amid a polyline does not break it.
        if (b == 0x1B) {
            if (i + 1 < data.size() && data[i + 1] == '[') {
                // Both ESC and the bracket must be passed: the bracket is 0x5B, itself within the
                // range of final bytes, and would end the scan at once. The scan stops on the
                // final byte and the loop's own step passes it.
                i += 2;
                while (i < data.size() && !(data[i] >= 0x40 && data[i] <= 0x7E)) ++i;
            } else {
                ++i;
            }
            continue;
        }
        if (b == 0x1D) {
            graph = true;
            dark = true;
            afterLowY = false;
            continue;
        }
        if (b == 0x1F) {
            graph = false;
            continue;
        }
        // Other control codes, such as carriage return and line feed, are passed over in both
        // modes. This also keeps tag 0 from reaching the address code below.
        if (b < 0x20) continue;
        if (!graph) continue;
        const int tag = b >> 5, v = b & 0x1F;
        if (tag == 1) {
            if (afterLowY) {
                hiX = v;
            } else {
                hiY = v;
            }
        } else if (tag == 3) {
            // Extra and Low Y carry the same tag, so one byte of lookahead decides: if another
            // such byte follows, this one is Extra.
            if (i + 1 < data.size() && (static_cast<unsigned char>(data[i + 1]) >> 5) == 3) {
                extra = v;
            } else {
                loY = v;
                afterLowY = true;
            }
        } else if (tag == 2) {
            // The Extra byte holds the lowest two bits of each coordinate, x in bits 0-1 and y in
            // bits 2-3. With High Y 1, Extra 6, Low Y 2, High X 3 and Low X 5, x is 384 + 20 + 2 =
            // 406 and y is 128 + 8 + 1 = 137.
            const long x = (static_cast<long>(hiX) << 7) | (static_cast<long>(v) << 2) | (extra & 3);
            const long y = (static_cast<long>(hiY) << 7) | (static_cast<long>(loY) << 2) | ((extra >> 2) & 3);
            // Twelve bits reach 4095 in both directions, but the visible height ends at 3119, so
            // it is y that can fail here.
            if (x > 4095 || y > 3119) {
                p.fault = "an address outside the screen: " + std::to_string(x) + "," + std::to_string(y);
                return p;
            }
            p.extent.add(x, y);
            if (dark) {
                ++p.moves;
            } else {
                ++p.vectors;
            }
            dark = false;
            // The next address may begin with High Y, which would be taken for High X if this
            // stayed set.
            afterLowY = false;
        } else {
            // What is left here are bytes from 0x80 up, which have the eighth bit set.
            p.fault = "a byte of no address in graph mode";
            return p;
        }
    }
    return p;
}

// ---------------------------------------------------------------- CGM (binary)

struct CgmMetafile {
    std::string fault;
    // Counts every element read, BEGIN METAFILE and END METAFILE included, so a metafile of just
    // those two gives 2.
    int elements = 0;
    int polylines = 0;  // class 4 id 1
    int polygons = 0;   // class 4 id 7
    int pictures = 0;   // class 0 id 3
};

// Each element: a 16-bit big-endian word of class (4 bits), id (7 bits) and
// parameter length (5 bits); a length of 31 is followed by a word holding
// the length (15 bits) and a flag of further partitions; parameters are
// padded to an even length. The metafile starts with BEGIN METAFILE (0/1)
// and ends with END METAFILE (0/2).
inline CgmMetafile readCgm(const std::string& d) {
    CgmMetafile m;
    std::size_t i = 0;
    // The caller must have checked that two bytes remain. The casts stop bytes from 0x80 up being
    // widened as negative numbers.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(d[at])) << 8) |
               static_cast<unsigned char>(d[at + 1]);
    };
    bool ended = false;
    while (i + 2 <= d.size()) {
        const unsigned head = word(i);
        i += 2;
        // For example, 0x4028 gives class 4, id 1 and length 8: a polyline with two points of
        // 16-bit coordinates.
        const unsigned cls = head >> 12, id = (head >> 5) & 0x7F;
        std::size_t length = head & 0x1F;
        if (length == 31) {
            bool more = true;
            length = 0;
            while (more) {
                if (i + 2 > d.size()) {
                    m.fault = "a long element cut short";
                    return m;
                }
                const unsigned w = word(i);
                i += 2;
                more = (w & 0x8000U) != 0;
                const std::size_t part = w & 0x7FFFU;
                // The padding belongs to each partition, not to their sum: parts of 3 and 5 bytes
                // take 4 + 6 bytes in the file.
                i += part + (part % 2);
                length += part;
                if (i > d.size()) {
                    m.fault = "an element longer than the file";
                    return m;
                }
            }
        } else {
            i += length + (length % 2);
            // Ending exactly at the end of the file is allowed, as the last element does.
            if (i > d.size()) {
                m.fault = "an element longer than the file";
                return m;
            }
        }
        // The count is still 0 just for the first element, so this tests the start of the file
        // once. An empty file never gets here and is reported as having no END METAFILE.
        if (m.elements == 0 && !(cls == 0 && id == 1)) {
            m.fault = "the file does not start with BEGIN METAFILE";
            return m;
        }
        ++m.elements;
        if (cls == 4 && id == 1) ++m.polylines;
        if (cls == 4 && id == 7) ++m.polygons;
        if (cls == 0 && id == 3) ++m.pictures;
        if (cls == 0 && id == 2) {
            ended = true;
            break;
        }
    }
    if (!ended) m.fault = "no END METAFILE";
    return m;
}

// ---------------------------------------------------------------- Acorn Draw

struct DrawFile {
    std::string fault;
    int groups = 0;
    int paths = 0;
    int segments = 0;  // move and line elements
    std::vector<std::string> groupNames;
    Extent box;  // of the header
};

namespace detail {

// Builds the value from the highest byte down in an unsigned word, then makes it signed, since
// Draw coordinates may be negative. The caller checks the range.
inline std::int32_t le32(const std::string& d, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<std::size_t>(k)]);
    return static_cast<std::int32_t>(v);
}

// The objects from `at` to `end`; a fault stops the walk.
inline void drawObjects(const std::string& d, std::size_t at, std::size_t end, DrawFile& f, Extent outer) {
    while (at < end && f.fault.empty()) {
        if (at + 8 > end) {
            f.fault = "an object header cut short";
            return;
        }
        const std::int32_t type = le32(d, at);
        const std::int32_t size = le32(d, at + 4);
        // The size covers the 24 bytes of type, size and box. Refusing less than that also refuses
        // zero, which would keep the walk in place for ever, and negative values, which the cast
        // would turn into huge ones.
        if (size < 24 || size % 4 != 0 || at + static_cast<std::size_t>(size) > end) {
            f.fault = "an object of a wrong size at " + std::to_string(at);
            return;
        }
        Extent box;
        box.add(le32(d, at + 8), le32(d, at + 12));
        box.add(le32(d, at + 16), le32(d, at + 20));
        // Touching the outer box is allowed. As a group passes its own box down, every nested
        // object is held within all the boxes around it.
        if (box.x0 < outer.x0 || box.y0 < outer.y0 || box.x1 > outer.x1 || box.y1 > outer.y1) {
            f.fault = "an object outside the bounding box around it";
            return;
        }
        const std::size_t next = at + static_cast<std::size_t>(size);
        if (type == 6) {
            ++f.groups;
            // The name is a fixed field of 12 bytes, kept with its padding; the group's objects
            // follow it at offset 36.
            f.groupNames.push_back(d.substr(at + 24, 12));
            // A fault found inside lands in the shared result, and the loop condition then stops
            // the walk at this level too.
            drawObjects(d, at + 36, next, f, box);
        } else if (type == 2) {
            ++f.paths;
            std::size_t p = at + 24;
            const std::uint32_t style = static_cast<std::uint32_t>(le32(d, p + 12));
            p += 16;
            // Bit 7 of the style says that a dash pattern stands before the path elements: a start
            // offset, a count and that many lengths. A count of 2 takes 8 + 8 = 16 bytes.
            if ((style & 0x80U) != 0) {
                const std::int32_t count = le32(d, p + 4);
                if (count < 1 || count > 64) {
                    f.fault = "a dash pattern of " + std::to_string(count) + " elements";
                    return;
                }
                p += 8 + 4 * static_cast<std::size_t>(count);
            }
            for (;;) {
                if (p + 4 > next) {
                    f.fault = "a path without its end";
                    return;
                }
                // The element type is in the low byte of its word; the upper bytes are ignored.
                const std::int32_t tag = le32(d, p) & 0xFF;
                p += 4;
                if (tag == 0) break;
                if (tag == 2 || tag == 8) {
                    if (p + 8 > next) {
                        f.fault = "a path element cut short";
                        return;
                    }
                    const long x = le32(d, p), y = le32(d, p + 4);
                    if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) {
                        f.fault = "a point outside its path's bounding box";
                        return;
                    }
                    ++f.segments;
                    p += 8;
                } else if (tag == 5 || tag == 4) {
                } else if (tag == 6) {
                    // A curve holds three points of 8 bytes. They are stepped over without being
                    // counted as segments or compared with the box; if they run past the object,
                    // the check at the top of the loop reports it.
                    p += 24;
                } else {
                    f.fault = "an unknown path element " + std::to_string(tag);
                    return;
                }
            }
            // The end element must close the object exactly, so a wrong size field shows even when
            // the elements themselves read well.
            if (p != next) {
                f.fault = "a path whose end is not its object's end";
                return;
            }
        } else {
            f.fault = "an object of type " + std::to_string(type) + ", which the kit does not write";
            return;
        }
        at = next;
    }
}

}  // namespace detail

inline DrawFile readDraw(const std::string& d) {
    DrawFile f;
    if (d.size() < 40 || d.compare(0, 4, "Draw") != 0) {
        f.fault = "no Draw header";
        return f;
    }
    if (detail::le32(d, 4) != 201) {
        f.fault = "not version 201";
        return f;
    }
    // The header's box bounds the top-level objects, so it must be read before the walk.
    f.box.add(detail::le32(d, 24), detail::le32(d, 28));
    f.box.add(detail::le32(d, 32), detail::le32(d, 36));
    detail::drawObjects(d, 40, d.size(), f, f.box);
    return f;
}

// ---------------------------------------------------------------- Lotus PIC

struct PicFile {
    std::string fault;
    int moves = 0, draws = 0, polygons = 0, pens = 0;
    Extent extent;
};

inline PicFile readPic(const std::string& d) {
    PicFile f;
    static const unsigned char header[] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44,
                                           0x00, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06};
    if (d.size() < sizeof header || !std::equal(header, header + sizeof header, d.begin(),
                                                [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        f.fault = "no PIC header";
        return f;
    }
    auto be16 = [&](std::size_t at) {
        return (static_cast<long>(static_cast<unsigned char>(d[at])) << 8) | static_cast<unsigned char>(d[at + 1]);
    };
    std::size_t i = sizeof header;
    // Reads one point and moves past it. False has two causes: a point outside the frame sets the
    // fault here, while too few bytes leave it empty for the caller to name in its own words.
    auto point = [&]() -> bool {
        if (i + 4 > d.size()) return false;
        const long x = be16(i), y = be16(i + 2);
        i += 4;
        // Coordinates are read as unsigned, so a negative one written by mistake, such as -1,
        // comes out as 65535 and is refused as well.
        if (x > 3199 || y > 2310) {
            f.fault = "a point outside the frame";
            return false;
        }
        f.extent.add(x, y);
        return true;
    };
    while (i < d.size()) {
        const auto op = static_cast<unsigned char>(d[i++]);
        if ((op & 0xF0) == 0x60) {
            // The end command must be the last byte of the file.
            if (i != d.size()) f.fault = "bytes after the end of the picture";
            return f;
        }
        if (op == 0xA0 || op == 0xA2) {
            if (!point()) {
                if (f.fault.empty()) f.fault = "a command cut short";
                return f;
            }
            (op == 0xA0 ? f.moves : f.draws)++;
        } else if (op == 0x30) {
            if (i >= d.size()) {
                f.fault = "a polygon cut short";
                return f;
            }
            // The file stores the number of points less one: a byte of 3 means four points.
            const int n = static_cast<unsigned char>(d[i++]) + 1;
            for (int k = 0; k < n; ++k) {
                if (!point()) {
                    if (f.fault.empty()) f.fault = "a polygon cut short";
                    return f;
                }
            }
            ++f.polygons;
        } else if ((op & 0xF0) == 0xB0) {
            ++f.pens;
        } else {
            f.fault = "an unknown command " + std::to_string(op);
            return f;
        }
    }
    f.fault = "no end of the picture";
    return f;
}

// ---------------------------------------------------------------- PPM (from ghostscript)

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The share of pixels that are not white.
    double inked() const {
        if (width == 0 || height == 0) return 0;
        std::size_t n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            // A pixel counts once any channel falls below 250, so near-white such as 252 in all
            // three counts as white.
            if (rgb[i] < 250 || rgb[i + 1] < 250 || rgb[i + 2] < 250) ++n;
        }
        return static_cast<double>(n) / (static_cast<double>(width) * height);
    }
};

inline Pixels readPpm(const std::string& d) {
    Pixels p;
    std::size_t i = 0;
    // Skips blanks and comment lines, then takes the text up to the next blank, which it leaves
    // unread.
    auto token = [&]() {
        while (i < d.size() && (d[i] == ' ' || d[i] == '\n' || d[i] == '\r' || d[i] == '\t' || d[i] == '#')) {
            if (d[i] == '#') {
                while (i < d.size() && d[i] != '\n') ++i;
            } else {
                ++i;
            }
        }
        std::string t;
        while (i < d.size() && d[i] != ' ' && d[i] != '\n' && d[i] != '\r' && d[i] != '\t') t += d[i++];
        return t;
    };
    if (token() != "P6") return p;
    // The declarators are evaluated in order, so the first token is the width and the second the
    // height.
    const int w = std::stoi(token()), h = std::stoi(token());
    token();
    // Exactly one blank parts the highest value from the pixels. Skipping more would eat pixel
    // bytes that happen to equal a blank.
    ++i;
    // The size is set after this check, so a file cut short leaves width and height at 0 and
    // inked() answers 0.
    if (d.size() < i + static_cast<std::size_t>(w) * h * 3) return p;
    p.width = w;
    p.height = h;
    p.rgb.assign(d.begin() + static_cast<long>(i), d.begin() + static_cast<long>(i) + static_cast<long>(w) * h * 3);
    return p;
}

}  // namespace kit::test
