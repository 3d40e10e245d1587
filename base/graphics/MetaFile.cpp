/*
 * Turns metafile bytes into a list of self-contained drawing commands. ReadMetaFile picks one of
 * two readers from the header, and each walks the records once, front to back, because selects,
 * deletes and moves act on what earlier records left behind. State carries that running look, the
 * current position and the object table; its command method copies the look into each new command
 * before the reader adds the geometry or text. File bytes are read through Bytes, which throws
 * instead of reading past its end.
 */
#include "base/graphics/MetaFile.h"

#include "platform/PolishError.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vimo {

namespace {

// Reading stops quietly at this many records and keeps the commands gathered so far.
constexpr size_t kMaxRecords = 1000000;
// Bounds the table's memory: further objects of a Windows metafile are dropped, and an enhanced
// record creating a handle of 4096 or more is ignored.
constexpr size_t kMaxObjects = 4096;

[[noreturn]] void unreadable() {
    throw PolishError(u"Nieczytelny plik rysunku (metaplik).");
}

// A view that does not own the bytes, so they must outlive it. Numbers are put together byte by
// byte, lowest first, which needs no alignment and gives the same value on any processor.
class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : FData(d), FSize(n) {}
    size_t Size() const { return FSize; }
    uint8_t u8(size_t at) const {
        need(at, 1);
        return FData[at];
    }
    uint16_t u16(size_t at) const {
        need(at, 2);
        return static_cast<uint16_t>(FData[at] | (FData[at + 1] << 8));
    }
    int16_t i16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const {
        need(at, 4);
        return static_cast<uint32_t>(FData[at]) | (static_cast<uint32_t>(FData[at + 1]) << 8) |
               (static_cast<uint32_t>(FData[at + 2]) << 16) |
               (static_cast<uint32_t>(FData[at + 3]) << 24);
    }
    int32_t i32(size_t at) const { return static_cast<int32_t>(u32(at)); }
    // The same bytes ending at `end`: a record's parameters are read through its own view, so
    // no count in it can reach into the records after it.
    Bytes upTo(size_t end) const { return Bytes(FData, std::min(end, FSize)); }
    void need(size_t at, size_t n) const {
        // Testing at first keeps the subtraction from wrapping, and comparing with the room left
        // avoids an overflow in at + n.
        if (at > FSize || n > FSize - at)
            unreadable();
    }

private:
    const uint8_t* FData;
    size_t FSize;
};

// One entry of the object table: kind tells which of the three looks counts, None marks a free
// place, and Other holds a place for an object that has no look here.
struct Object {
    enum Kind : uint8_t { None, Pen, Brush, Font, Other } kind = None;
    TMetaPen pen;
    TMetaBrush brush;
    TMetaFont font;
};

// The state the drawing records take their look from.
struct State {
    TMetaPen pen;
    TMetaBrush brush;
    TMetaFont font;
    uint32_t textColor = 0;
    TMetaWindow window;
    TPoint position;
    std::vector<Object> objects;

    // Copies the look whole, so a later select does not change commands already made; the caller
    // fills in points, rectangle or text.
    TMetaCommand command(TMetaDraw kind) const {
        TMetaCommand c;
        c.Kind = kind;
        c.Pen = pen;
        c.Brush = brush;
        c.Font = font;
        c.TextColor = textColor;
        c.Window = window;
        return c;
    }
    // Selecting copies the object, so deleting it afterwards leaves the current look alone. None
    // and Other match no branch and change nothing.
    void select(const Object& o) {
        if (o.kind == Object::Pen)
            pen = o.pen;
        else if (o.kind == Object::Brush)
            brush = o.brush;
        else if (o.kind == Object::Font)
            font = o.font;
    }
    // Stock objects of the enhanced kind (high bit set).
    void selectStock(uint32_t id) {
        switch (id & 0x7FFFFFFF) {
        case 0: // white brush
            brush = {0, 0xFFFFFF};
            break;
        case 1:
        case 2:
        case 3:
            brush = {0, id == 1 ? 0xC0C0C0u : id == 2 ? 0x808080u : 0x404040u};
            break;
        case 4: // black brush
            brush = {0, 0};
            break;
        case 5: // null brush
            brush.Style = 1;
            break;
        case 6:
            pen = {0, 0, 0xFFFFFF};
            break;
        case 7:
            pen = {0, 0, 0};
            break;
        case 8:
            pen.Style = 5;
            break;
        default:
            break;
        }
    }
};

// Each byte becomes the character of the same number, and the text ends at a zero byte or after n
// bytes. A count that runs past the view before any zero throws.
std::u16string latin(const Bytes& b, size_t at, size_t n) {
    std::u16string s;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = b.u8(at + i);
        if (c == 0)
            break;
        s += static_cast<char16_t>(c);
    }
    return s;
}

TMetaPicture readWmf(const Bytes& b) {
    TMetaPicture pic;
    State st;
    size_t at = 0;
    // An optional 22-byte header comes first in some files. Its box gives the picture's bounds and
    // the starting window, which later window records can replace.
    if (b.Size() >= 4 && b.u32(0) == 0x9AC6CDD7u) {
        pic.Bounds = {b.i16(6), b.i16(8), b.i16(10), b.i16(12)};
        st.window = {pic.Bounds.Left, pic.Bounds.Top, pic.Bounds.Right - pic.Bounds.Left,
                     pic.Bounds.Bottom - pic.Bounds.Top};
        at = 22;
    }
    const uint16_t type = b.u16(at);
    const uint16_t headerWords = b.u16(at + 2);
    // Nine words are the 18 bytes skipped below; with another length the first record would be
    // looked for in the wrong place.
    if ((type != 1 && type != 2) || headerWords != 9)
        unreadable();
    // The header's object count is not taken for the size of the object table: the table
    // grows as the records make objects (each in the first free place, as before), so a small
    // file never pays for thousands of empty objects it announced.
    (void)b.u16(at + 10);
    at += 18;
    // Records name objects by place, and a new one takes the lowest free place: after objects 0, 1
    // and 2 are made and 1 is deleted, the next becomes 1.
    auto store = [&](const Object& o) {
        for (Object& slot : st.objects)
            if (slot.kind == Object::None) {
                slot = o;
                return;
            }
        if (st.objects.size() < kMaxObjects)
            st.objects.push_back(o);
    };
    auto pointsAt = [](const Bytes& r, size_t p, size_t n) {
        TPoints pts;
        for (size_t i = 0; i < n; ++i)
            pts.push_back({r.i16(p + 4 * i), r.i16(p + 4 * i + 2)});
        return pts;
    };
    for (size_t records = 0; records < kMaxRecords; ++records) {
        const uint32_t words = b.u32(at);
        const uint16_t fn = b.u16(at + 4);
        // The end record is recognised before its size is checked. Without one, reading runs into
        // the end of the data and throws.
        if (fn == 0x0000)
            break;
        // Sizes count 16-bit words and include the three words of size and function; fewer would
        // start the next record inside this one.
        if (words < 3 || words > (b.Size() - at) / 2)
            unreadable();
        const size_t p = at + 6; // parameters
        const size_t end = at + 2 * static_cast<size_t>(words);
        // The view still starts at the file's first byte, so offsets remain absolute; only its end
        // moves to the end of this record.
        const Bytes r = b.upTo(end);
        switch (fn) {
        case 0x020B: // window origin
            st.window.OrgY = r.i16(p);
            st.window.OrgX = r.i16(p + 2);
            break;
        case 0x020C: // window extent
            st.window.ExtY = r.i16(p);
            st.window.ExtX = r.i16(p + 2);
            break;
        case 0x0209:
            st.textColor = r.u32(p) & 0xFFFFFF;
            break;
        case 0x02FA: { // pen
            Object o;
            o.kind = Object::Pen;
            // The low four bits hold the line style; flags above them are dropped, as is the top
            // byte of the colour.
            o.pen = {r.u16(p) & 0x0Fu, r.i16(p + 2), r.u32(p + 6) & 0xFFFFFF};
            store(o);
            break;
        }
        case 0x02FC: { // brush
            Object o;
            o.kind = Object::Brush;
            o.brush = {r.u16(p), r.u32(p + 2) & 0xFFFFFF};
            store(o);
            break;
        }
        case 0x02FB: { // font
            Object o;
            o.kind = Object::Font;
            o.font.Height = r.i16(p);
            o.font.Escapement = r.i16(p + 4);
            o.font.Weight = r.i16(p + 8);
            o.font.Italic = r.u8(p + 10) != 0;
            // The name may be cut short by the record: with 6 bytes left after offset 18, 6 are
            // read instead of 32.
            o.font.FaceName =
                latin(r, p + 18, std::min<size_t>(32, end > p + 18 ? end - p - 18 : 0));
            store(o);
            break;
        }
        case 0x00F7: // palette
        case 0x01F9: // pattern brush
        case 0x0142: // DIB pattern brush
        case 0x06FF: // region
            // Not drawn with, but stored so that later places still agree: after a pen and a
            // palette, the next brush must be object 2.
            store(Object{Object::Other, {}, {}, {}});
            break;
        case 0x012D: { // select
            const uint16_t i = r.u16(p);
            if (i < st.objects.size())
                st.select(st.objects[i]);
            break;
        }
        case 0x01F0: { // delete
            const uint16_t i = r.u16(p);
            if (i < st.objects.size())
                st.objects[i] = Object{};
            break;
        }
        case 0x0214: // move to
            st.position = {r.i16(p + 2), r.i16(p)};
            break;
        case 0x0213: { // line to
            TMetaCommand c = st.command(TMetaDraw::Line);
            const TPoint to{r.i16(p + 2), r.i16(p)};
            c.Points = {st.position, to};
            // The end becomes the start of the next line: move to (0, 0), line to (10, 0), line to
            // (10, 5) gives two joined segments.
            st.position = to;
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 0x0325:   // polyline
        case 0x0324: { // polygon
            const uint16_t n = r.u16(p);
            r.need(p + 2, 4 * static_cast<size_t>(n));
            TMetaCommand c = st.command(fn == 0x0325 ? TMetaDraw::Polyline : TMetaDraw::Polygon);
            c.Points = pointsAt(r, p + 2, n);
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 0x041B:   // rectangle
        case 0x0418: { // ellipse
            TMetaCommand c = st.command(fn == 0x041B ? TMetaDraw::Rectangle : TMetaDraw::Ellipse);
            // Stored bottom, right, top, left, so the fields are read in reverse.
            c.Rect = {r.i16(p + 6), r.i16(p + 4), r.i16(p + 2), r.i16(p)};
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 0x0521: { // text out
            const uint16_t n = r.u16(p);
            // The text is padded to an even length before y and x: 5 characters take 6 bytes, so y
            // lies at p + 8 and x at p + 10.
            const size_t padded = (n + 1u) & ~1u;
            TMetaCommand c = st.command(TMetaDraw::Text);
            c.Text = latin(r, p + 2, n);
            c.Points = {{r.i16(p + 2 + padded + 2), r.i16(p + 2 + padded)}};
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 0x0A32: { // extended text out
            const uint16_t n = r.u16(p + 4);
            const uint16_t options = r.u16(p + 6);
            // Either of the two option bits means an 8-byte rectangle stands before the text,
            // moving it from p + 8 to p + 16.
            const size_t text = p + 8 + ((options & 0x0006) ? 8 : 0);
            TMetaCommand c = st.command(TMetaDraw::Text);
            c.Text = latin(r, text, n);
            c.Points = {{r.i16(p + 2), r.i16(p)}};
            pic.Commands.push_back(std::move(c));
            break;
        }
        default:
            break;
        }
        at = end;
    }
    // Without a box from the first header, the last window set in the file gives the bounds; a
    // zero width extent leaves them empty.
    if (pic.Bounds == TRect{} && st.window.ExtX != 0)
        pic.Bounds = {st.window.OrgX, st.window.OrgY, st.window.OrgX + st.window.ExtX,
                      st.window.OrgY + st.window.ExtY};
    return pic;
}

TMetaPicture readEmf(const Bytes& b) {
    TMetaPicture pic;
    pic.Enhanced = true;
    State st;
    // The header's bounds are inclusive: the box ends one unit past them. Worked out in 64
    // bits; a box whose end or size does not fit 32 bits is refused.
    const int64_t left = b.i32(8), top = b.i32(12);
    // Bounds 0 to 99 give an end of 100 and a width of 100. A far edge at the 32-bit maximum would
    // overflow without the wider type.
    const int64_t right = int64_t{b.i32(16)} + 1, bottom = int64_t{b.i32(20)} + 1;
    const int64_t width = right - left, height = bottom - top;
    for (int64_t v : {right, bottom, width, height})
        if (v < INT32_MIN || v > INT32_MAX)
            unreadable();
    pic.Bounds = {static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    st.window = {pic.Bounds.Left, pic.Bounds.Top, static_cast<int32_t>(width),
                 static_cast<int32_t>(height)};
    // The header's handle count is left out as well: the table grows to the highest handle a
    // record names.
    (void)b.u16(56);
    // Enhanced records name their handle themselves, so skipping an unhandled kind of object
    // shifts nothing. The pointer holds only until the next call, which may move the table.
    auto slot = [&](uint32_t i) -> Object* {
        if (i >= kMaxObjects)
            return nullptr;
        if (i >= st.objects.size())
            st.objects.resize(i + 1);
        return &st.objects[i];
    };
    size_t at = 0;
    for (size_t records = 0; records < kMaxRecords && at < b.Size(); ++records) {
        const uint32_t type = b.u32(at);
        const uint32_t size = b.u32(at + 4);
        // A size under 8 could not cover its own type and size fields, and 0 would never advance.
        if (size < 8 || size % 4 != 0 || size > b.Size() - at)
            unreadable();
        const size_t p = at + 8;
        const Bytes r = b.upTo(at + size);
        switch (type) {
        case 14: // end
            return pic;
        case 9: // window extent
            st.window.ExtX = r.i32(p);
            st.window.ExtY = r.i32(p + 4);
            break;
        case 10: // window origin
            st.window.OrgX = r.i32(p);
            st.window.OrgY = r.i32(p + 4);
            break;
        case 24:
            st.textColor = r.u32(p) & 0xFFFFFF;
            break;
        case 38: // pen
            if (Object* o = slot(r.u32(p))) {
                o->kind = Object::Pen;
                o->pen = {r.u32(p + 4) & 0x0Fu, r.i32(p + 8), r.u32(p + 16) & 0xFFFFFF};
            }
            break;
        case 95: // extended pen
            if (Object* o = slot(r.u32(p))) {
                o->kind = Object::Pen;
                // The extended pen's style follows the handle and four bitmap fields, hence offset
                // 20 rather than 4.
                o->pen = {r.u32(p + 20) & 0x0Fu, static_cast<int32_t>(r.u32(p + 24)),
                          r.u32(p + 32) & 0xFFFFFF};
            }
            break;
        case 39: // brush
            if (Object* o = slot(r.u32(p))) {
                o->kind = Object::Brush;
                o->brush = {r.u32(p + 4), r.u32(p + 8) & 0xFFFFFF};
            }
            break;
        case 82: // font
            if (Object* o = slot(r.u32(p))) {
                o->kind = Object::Font;
                o->font.Height = r.i32(p + 4);
                o->font.Escapement = r.i32(p + 12);
                o->font.Weight = r.i32(p + 20);
                o->font.Italic = r.u8(p + 24) != 0;
                o->font.FaceName.clear();
                for (size_t i = 0; i < 32; ++i) {
                    const uint16_t c = r.u16(p + 32 + 2 * i);
                    if (c == 0)
                        break;
                    o->font.FaceName += static_cast<char16_t>(c);
                }
            }
            break;
        case 37: { // select
            const uint32_t i = r.u32(p);
            if (i & 0x80000000u)
                st.selectStock(i);
            else if (i < st.objects.size())
                st.select(st.objects[i]);
            break;
        }
        case 40: { // delete
            const uint32_t i = r.u32(p);
            if (i < st.objects.size())
                st.objects[i] = Object{};
            break;
        }
        case 27: // move to
            st.position = {r.i32(p), r.i32(p + 4)};
            break;
        case 54: { // line to
            TMetaCommand c = st.command(TMetaDraw::Line);
            const TPoint to{r.i32(p), r.i32(p + 4)};
            c.Points = {st.position, to};
            st.position = to;
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 4:    // polyline
        case 3:    // polygon
        case 87:   // polyline, 16-bit
        case 86: { // polygon, 16-bit
            const bool small = type >= 86;
            const uint32_t n = r.u32(p + 16);
            // Coordinates take 2 or 4 bytes each, so a 60-byte record has room for 8 small points
            // or 4 large ones.
            const size_t each = small ? 4 : 8;
            // The points follow the bounds and the count, 28 bytes into the record.
            if (size < 28 || n > (size - 28) / each)
                unreadable();
            TMetaCommand c =
                st.command(type == 4 || type == 87 ? TMetaDraw::Polyline : TMetaDraw::Polygon);
            for (uint32_t i = 0; i < n; ++i) {
                const size_t q = p + 20 + each * i;
                c.Points.push_back(small ? TPoint{r.i16(q), r.i16(q + 2)}
                                         : TPoint{r.i32(q), r.i32(q + 4)});
            }
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 43:   // rectangle
        case 42: { // ellipse
            TMetaCommand c = st.command(type == 43 ? TMetaDraw::Rectangle : TMetaDraw::Ellipse);
            c.Rect = {r.i32(p), r.i32(p + 4), r.i32(p + 8), r.i32(p + 12)};
            pic.Commands.push_back(std::move(c));
            break;
        }
        case 84: {                   // text out
            const size_t t = p + 28; // the text record after bounds, mode and scales
            TMetaCommand c = st.command(TMetaDraw::Text);
            c.Points = {{r.i32(t), r.i32(t + 4)}};
            const uint32_t n = r.u32(t + 8);
            const uint32_t off = r.u32(t + 12);
            // off counts from the start of the record, not from p. The first two tests keep the
            // subtraction from wrapping: with size 100 and off 76, up to 12 characters fit.
            if (n > size || off > size || uint64_t{n} * 2 > size - off)
                unreadable();
            for (uint32_t i = 0; i < n; ++i)
                c.Text += static_cast<char16_t>(r.u16(at + off + 2 * i));
            const uint32_t offDx = r.u32(t + 36);
            // Advances are optional: when absent or not fitting the record they stay empty and the
            // text is still kept.
            if (offDx != 0 && offDx <= size && n <= (size - offDx) / 4)
                for (uint32_t i = 0; i < n; ++i)
                    c.Advances.push_back(r.i32(at + offDx + 4 * i));
            pic.Commands.push_back(std::move(c));
            break;
        }
        default:
            break;
        }
        at += size;
    }
    return pic;
}

} // namespace

TMetaPicture ReadMetaFile(const uint8_t* data, size_t size) {
    const Bytes b(data, size);
    // The size test comes first because a mark is read at byte 40; a file without both marks is
    // tried as the older kind, whose header check decides.
    if (size >= 44 && b.u32(0) == 1 && b.u32(40) == 0x464D4520u)
        return readEmf(b);
    if (size >= 18)
        return readWmf(b);
    unreadable();
}

} // namespace vimo
