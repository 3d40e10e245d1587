#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/formdoc/view/TextFitting.h"
#include "platform/TextCodec.h"

#include <QFontMetrics>
#include <QImage>
#include <QLoggingCategory>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

QFont liberation(int cellHeight) {
    QFont f(QStringLiteral("Liberation Sans"));
    SetFontCellHeight(f, cellHeight);
    return f;
}

} // namespace

TEST(TextFitting, CharacterSpacingSpreadsOverTheWidth) {
    testApp();
    const QFontMetrics fm(liberation(20));
    TPitchArray adv;
    ComputeCharSpacing(fm, QStringLiteral("A"), 200, adv);
    EXPECT_EQ(adv, (TPitchArray{0, 0})); // one character is never spread
    const QString text = QStringLiteral("12345");
    const int natural = fm.horizontalAdvance(text);
    for (int target : {natural, natural + 3, natural + 37, natural - 2}) {
        ComputeCharSpacing(fm, text, target, adv);
        ASSERT_EQ(adv.size(), 6u);
        EXPECT_NEAR(std::accumulate(adv.begin(), adv.end(), 0), target, 1) << target;
    }
}

TEST(TextFitting, CombCellsOfAlignedTexts) {
    const QRect box(0, 0, 100, 20);
    TCombLayout right = CombLayout(QStringLiteral("12"), box, 5, tf_Right);
    EXPECT_EQ(right.Text, QStringLiteral("   12"));
    ASSERT_EQ(right.Cells.size(), 5u);
    EXPECT_EQ(right.Cells[3], QRect(60, 0, 20, 20)); // "1" in cell 4
    EXPECT_EQ(right.Cells[4], QRect(80, 0, 20, 20)); // "2" in cell 5
    EXPECT_EQ(CombLayout(QStringLiteral("12"), box, 5, tf_Center).Text, QStringLiteral("  12 "));
    EXPECT_EQ(CombLayout(QStringLiteral("12"), box, 5, tf_Left).Cells.size(), 2u);
    // Cells of a width that does not divide evenly advance by the real cell width.
    const TCombLayout odd = CombLayout(QStringLiteral("abc"), QRect(0, 0, 10, 5), 3, tf_Left);
    EXPECT_EQ(odd.Cells[1].left(), 3);
    EXPECT_EQ(odd.Cells[2].left(), 7);
}

TEST(TextFitting, SmoothingLevels) {
    struct Case {
        int32_t level, heightOfA, used, factor;
    } cases[] = {{3, 11, 2, 4},  {3, 10, 3, 8}, {7, 5, 4, 16},
                 {7, 20, 4, 16}, {1, 20, 1, 2}, {-1, 5, 0, 1}};
    for (const Case& c : cases) {
        const TSmoothing s = SmoothingFor(c.level, c.heightOfA);
        EXPECT_EQ(s.Level, c.used) << c.level << "/" << c.heightOfA;
        EXPECT_EQ(s.Factor, c.factor) << c.level << "/" << c.heightOfA;
    }
}

TEST(TextFitting, SqueezedTextFitsAndIsRemembered) {
    testApp();
    QImage img(300, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(liberation(20));
    TLabelMemValues memo;
    QRect box(0, 0, 60, 24);
    const QString text = QStringLiteral("Bardzo długi tekst w wąskim polu");
    DrawFittedText(p, text, box, memo, 0, 0, 0, true, false, false, false, tf_Left);
    ASSERT_TRUE(memo.FontSet);
    EXPECT_LE(QFontMetrics(memo.LogFont).horizontalAdvance(text), box.width() + 1);
    // A text that fits leaves the font unset: it is measured on every paint.
    TLabelMemValues fits;
    QRect wide(0, 0, 290, 24);
    p.setFont(liberation(20));
    DrawFittedText(p, QStringLiteral("Krótki"), wide, fits, 0, 0, 0, true, false, false, false,
                   tf_Left);
    EXPECT_FALSE(fits.FontSet);
}

// A text of many lines taller than its box is made smaller until its lines, broken at the
// box's width, stand in the box: and no smaller than that, so that it fills most of the box's
// height (a font made smaller by the whole overflow left a long text in the box's top part).
TEST(TextFitting, LinesOfALongTextFillTheirBox) {
    testApp();
    QImage img(8, 8, QImage::Format_RGB32);
    QPainter p(&img);
    QString text;
    while (text.size() < 1500)
        text += QStringLiteral("Przychód wykazano w kwocie zawyżonej o premię z 2016 roku. ");
    const struct {
        QRect box;
        int cell;
    } cases[] = {{{0, 0, 600, 120}, 20}, {{0, 0, 300, 300}, 24}, {{0, 0, 780, 150}, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.width());
        p.setFont(liberation(c.cell));
        TLabelMemValues memo;
        QString fitted = text;
        bool multiLine = true;
        QRect box = c.box;
        FitTextToBox(p, fitted, multiLine, memo, 0, tf_Left, 0, 0, box, true, false);
        const QRect drawn = QFontMetrics(p.font()).boundingRect(QRect(0, 0, box.width(), 1000000),
                                                                Qt::TextWordWrap, fitted);
        EXPECT_LE(drawn.height(), box.height());
        EXPECT_LE(drawn.width(), box.width());
        EXPECT_GT(drawn.height(), box.height() * 3 / 4);
    }
}

TEST(FieldLabel, StrikeOutByNullAndChar) {
    struct Case {
        const char16_t* text;
        bool drawText, drawStrike;
    } cases[] = {{u"", false, true},  {u"X", false, true}, {u"x", false, true},
                 {u"A", true, false}, {u"1", true, false}, {u"AB", true, false}};
    for (const Case& c : cases) {
        const TStrikeOutDecision d = StrikeOutDecision(sof_ByNullAndChar, u'X', c.text);
        EXPECT_EQ(d.DrawText, c.drawText)
            << "'" << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text))
            << "'";
        EXPECT_EQ(d.DrawStrike, c.drawStrike);
    }
    EXPECT_TRUE(StrikeOutDecision(sof_Ever, u'X', u"12").DrawStrike);
    EXPECT_FALSE(StrikeOutDecision(sof_OnlyNull, u'X', u"1").DrawStrike);
    EXPECT_TRUE(StrikeOutDecision(sof_ByChar, u'X', u"x").DrawStrike);
    // A one-digit number is a value like any other: the count of attached annexes shows.
    EXPECT_FALSE(StrikeOutDecision(sof_ByChar, u'X', u"1").DrawStrike);
    EXPECT_TRUE(StrikeOutDecision(sof_ByChar, u'X', u"1").DrawText);
    EXPECT_FALSE(StrikeOutDecision(sof_ByChar, u'X', u"").DrawStrike);
}

TEST(FieldLabel, EscapementAndMask) {
    struct Case {
        int32_t in, out;
    } cases[] = {{-90, 270}, {450, 90}, {360, 360}, {0, 0}, {180, 180}, {-360, 360}};
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeEscapement(c.in), c.out) << c.in;
    const std::u16string mask = u"\x01\x01-\x01\x01\x01";
    // A mask character other than #0 and #1 is a separator cell: the value's own separator
    // gives way to it, a letter or digit goes on in the next cell.
    struct MaskCase {
        const char16_t* text;
        int32_t align;
        const char16_t* masked;
    } maskCases[] = {
        {u"12-345", 0, u"12-345"}, {u"12345", 0, u"12-345"},    {u"AB/CDE", 0, u"AB-CDE"},
        {u"ABCDE", 0, u"AB-CDE"},  {u"12 345", 1, u"12-345"},   {u"12345", 1, u"12-345"},
        {u"345", 1, u"345"},       {u"2345", 1, u"2-345"},      {u"ABC", 0, u"AB-C"},
        {u"12345", 2, u"12345"},   {u"1234567", 0, u"12-34567"}};
    for (const MaskCase& c : maskCases)
        EXPECT_EQ(ApplyFieldMask(c.text, mask, c.align), c.masked)
            << utf16ToUtf8(c.text) << " " << c.align;
    // A separator cell may show another character (the page leaves it blank).
    EXPECT_EQ(ApplyFieldMask(u"ABCDE", mask, 0, u' '), u"AB CDE");
    EXPECT_EQ(ApplyFieldMask(u"1x2", std::u16string(u"\x01\0\x01", 3), 0), u"12");
}

TEST(FieldLabel, FrameColoursFollowTheField) {
    TFormulData data;
    data.LoadProject(lines({"[OPIS]", "symbol=T", "[Pole]", "nrp=5", "nrStr=1"}), fft_DIG, 1);
    TFormulField* f = data.GetField_(u"5", u"");
    ASSERT_NE(f, nullptr);
    struct Case {
        TFormulError err;
        QColor colour;
    } cases[] = {{fe_UserTextError0, QColor(0xD5, 0xFF, 0xFE)},
                 {fe_UserTextError1, QColor(0xFF, 0xCC, 0xCC)},
                 {fe_ValueNoComp, QColor(0xFF, 0xCC, 0xCC)},
                 {fe_TextNotValid, QColor(0xFF, 0x9F, 0x9F)}};
    for (const Case& c : cases) {
        f->SetError(c.err);
        TShapeStyle s;
        UpdateFormulShape(s, f, &data);
        EXPECT_TRUE(s.BrushSolid);
        EXPECT_EQ(s.BrushColor, c.colour) << int(c.err);
    }
    f->SetError(fe_none);
    TShapeStyle s;
    UpdateFormulShape(s, f, &data);
    EXPECT_FALSE(s.BrushSolid);
    data.SetTabsQueue({{u"5", u""}});
    UpdateFormulShape(s, f, &data);
    EXPECT_EQ(s.BrushColor, QColor(0xDB, 0xF9, 0xD2));
    f->SetIsResultField(true);
    UpdateFormulShape(s, f, &data);
    EXPECT_EQ(s.BrushColor, QColor(0xC0, 0xC0, 0xC0));
    UpdateFormulShape(s, nullptr, &data);
    EXPECT_FALSE(s.BrushSolid);
}

// Raised text has its light copy up and left and its shadow down and right; recessed text
// the other way about.
TEST(StaticLabel, RaisedAndRecessedText) {
    testApp();
    for (const TTextStyle style : {tsRaised, tsRecessed}) {
        SCOPED_TRACE(style == tsRaised ? "raised" : "recessed");
        TLabelForFormulLabel label;
        label.SetBounds(QRect(10, 10, 120, 70));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setPixelSize(56);
        label.SetFont(font);
        label.FontWeight = 700;
        label.SetText(u"l");
        label.Transparent = false;
        label.Color = QColor(192, 192, 192);
        label.TextStyle = style;
        QImage img(140, 90, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            label.Paint(p, 0);
        }
        QRect ink;
        int lightLeft = 0, lightRight = 0, shadowLeft = 0, shadowRight = 0;
        for (int y = 10; y < 80; ++y)
            for (int x = 10; x < 130; ++x)
                if (img.pixel(x, y) == qRgb(0, 0, 0))
                    ink = ink.united(QRect(x, y, 1, 1));
        ASSERT_FALSE(ink.isEmpty());
        for (int y = 10; y < 80; ++y)
            for (int x = 10; x < 130; ++x) {
                const QRgb c = img.pixel(x, y);
                const bool left = x<ink.left(), right = x> ink.right();
                if (c == qRgb(255, 255, 255)) {
                    lightLeft += left;
                    lightRight += right;
                } else if (c == qRgb(128, 128, 128)) {
                    shadowLeft += left;
                    shadowRight += right;
                }
            }
        if (style == tsRaised) {
            EXPECT_GT(lightLeft, 10);
            EXPECT_GT(shadowRight, 10);
            EXPECT_EQ(lightRight + shadowLeft, 0);
        } else {
            EXPECT_GT(shadowLeft, 10);
            EXPECT_GT(lightRight, 10);
            EXPECT_EQ(lightLeft + shadowRight, 0);
        }
    }
}

// Spaced text drawn in one run puts every letter where drawing it on its own puts it: the same
// pixels for plain, bold, squeezed, underlined and Polish text at spread and tight pitches.
TEST(TextFitting, SpacedTextDrawsEveryLetterWhereItStandsAlone) {
    testApp();
    auto letterByLetter = [](QPainter& p, const QPoint& at, const QString& text,
                             const TPitchArray& adv) {
        const QFontMetrics fm(p.font());
        int x = at.x();
        for (int i = 0; i < text.size(); ++i) {
            p.drawText(QPoint(x, at.y() + fm.ascent()), QString(text.at(i)));
            x += adv[static_cast<size_t>(i)];
        }
    };
    const QString texts[] = {QStringLiteral("12345678"), QString::fromUtf8("ŻÓŁĆ źdźbło"),
                             QStringLiteral("KOWALSKI JAN"), QString::fromUtf8("A中B")};
    for (int variant = 0; variant < 4; ++variant) {
        QFont font = liberation(22);
        if (variant == 1)
            font.setBold(true);
        if (variant == 2)
            font.setStretch(80);
        if (variant == 3)
            font.setUnderline(true);
        for (const QString& text : texts) {
            const QFontMetrics fm(font);
            for (int extra : {0, 9, -1}) {
                TPitchArray adv;
                ComputeCharSpacing(fm, text, fm.horizontalAdvance(text) + extra * text.size(), adv);
                QImage a(400, 60, QImage::Format_RGB32), b(400, 60, QImage::Format_RGB32);
                a.fill(Qt::white);
                b.fill(Qt::white);
                {
                    QPainter p(&a);
                    p.setFont(font);
                    DrawSpacedText(p, QPoint(5, 10), text, adv);
                }
                {
                    QPainter p(&b);
                    p.setFont(font);
                    letterByLetter(p, QPoint(5, 10), text, adv);
                }
                EXPECT_EQ(a, b) << variant << " " << text.toStdString() << " " << extra;
            }
        }
    }
}

namespace {

// A device that keeps the texts drawn on it, as the EMF writer and the printers receive them.
class TextFittingTextsDevice : public QPaintDevice {
    class Engine : public QPaintEngine {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { Texts += item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QString Texts;
    };

public:
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const QString& Texts() const { return FEngine.Texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable Engine FEngine;
};

} // namespace

// Devices that record texts (EMF, printers, PDF) still receive the letters of spaced text.
TEST(TextFitting, SpacedTextKeepsItsLettersOnRecordingDevices) {
    testApp();
    const QString text = QString::fromUtf8("ŁĄCZNIE 1234");
    const QFontMetrics fm(liberation(22));
    TPitchArray adv;
    ComputeCharSpacing(fm, text, fm.horizontalAdvance(text) + 40, adv);
    TextFittingTextsDevice device;
    {
        QPainter p(&device);
        p.setFont(liberation(22));
        DrawSpacedText(p, QPoint(5, 10), text, adv);
    }
    EXPECT_EQ(device.Texts(), text);
}

// The cell height of a font is kept per font: fonts whose cells differ, asked for by turns,
// get the pixel size each gets when it is the only one asked for.
TEST(TextFitting, CellHeightsKeptPerFont) {
    testApp();
    const auto font = [](const char* family, bool bold, bool italic) {
        QFont f{QString::fromLatin1(family)};
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    };
    const QFont fonts[] = {
        font("Liberation Sans", false, false), font("DejaVu Sans", false, false),
        font("DejaVu Sans", true, false),      font("DejaVu Serif", false, true),
        font("Liberation Mono", false, false), font("DejaVu Sans Mono", true, true)};
    const int cells[] = {7, 12, 31, 100};
    std::vector<int> alone;
    for (const QFont& f : fonts)
        for (const int cell : cells) {
            ClearTextFitCache();
            QFont sized(f);
            SetFontCellHeight(sized, cell);
            alone.push_back(sized.pixelSize());
        }
    // Liberation Sans and DejaVu Sans fill their cells differently.
    EXPECT_NE(alone[3], alone[7]);
    for (int pass = 0; pass < 2; ++pass) {
        size_t i = 0;
        for (const QFont& f : fonts)
            for (const int cell : cells) {
                QFont sized(f);
                SetFontCellHeight(sized, cell);
                EXPECT_EQ(sized.pixelSize(), alone[i++]) << f.family().toStdString() << " " << cell;
            }
    }
}

namespace {

// The font requests the font database could not answer from its engines, as it logs them: the
// stretch of each ("stretch: 100" for a font asked for at 100 per cent).
std::vector<int> gStretchesAsked;

void recordFontRequest(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (qstrcmp(context.category, "qt.text.font.match") != 0)
        return;
    const qsizetype at = message.indexOf(QLatin1String("stretch: "));
    if (at >= 0)
        gStretchesAsked.push_back(message.mid(at + 9).section(QLatin1Char('\n'), 0, 0).toInt());
}

} // namespace

// Squeezing measures the text at its natural width: for a family of faces of one width that is
// the engine the layout's font already has, not one more engine (and fontconfig match) for the
// same face at 100 per cent; a family with condensed faces keeps asking for 100 per cent. The
// fitted font is the one fitting gave before: the text fits its box.
TEST(TextFitting, NaturalWidthMeasuredWithTheEngineOfTheLayoutsFont) {
    testApp();
    struct Case {
        const char* family;
        int cell;
        bool asksForHundred;
    } cases[] = {{"Liberation Sans", 43, false}, {"DejaVu Sans", 43, true}};
    for (const Case& c : cases) {
        ClearTextFitCache();
        QFont font{QString::fromLatin1(c.family)};
        SetFontCellHeight(font, c.cell);
        QImage img(400, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(font);
        QFontMetrics(font).height(); // the layout's font has its engine
        gStretchesAsked.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(recordFontRequest);
        TLabelMemValues memo;
        QRect box(0, 0, 90, 60);
        const QString text = QStringLiteral("Wysokość dochodu");
        DrawFittedText(p, text, box, memo, 0, 0, 0, true, false, false, false, tf_Left);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=false"));
        EXPECT_EQ(std::count(gStretchesAsked.begin(), gStretchesAsked.end(), 100) > 0,
                  c.asksForHundred)
            << c.family;
        ASSERT_TRUE(memo.FontSet) << c.family;
        EXPECT_LE(QFontMetrics(memo.LogFont).horizontalAdvance(text), box.width() + 1) << c.family;
    }
}

namespace {

struct LabelCase {
    TSourceKind kind;
    const char16_t* font;
    int32_t height, italic, weight, angle, lines;
    bool boldDocument;
};

// The label of one element of the table, made and drawn: its font, the resolve mask of the
// font and the pixels of the label.
struct MadeLabel {
    QFont font;
    uint resolved = 0;
    QImage pixels;
};

MadeLabel makeLabel(const LabelCase& c, const TScaler& scaler) {
    TSourceElement source(c.kind);
    if (c.kind == TSourceKind::Field)
        source.SetSymbol(u"7");
    source.Fp1 = {40, 40};
    source.Fp2 = {840, 40 + c.height};
    source.Caption = u"Dochód Żółć 123";
    source.FontName = c.font;
    source.Italic = c.italic;
    source.FontWeight = c.weight;
    source.angle = c.angle;
    source.LineCount = c.lines;
    TFormulData data;
    data.FontStyleDoc = c.boldDocument ? 1 : 0;
    auto e = CreateFormulElement(&data, &source, nullptr, const_cast<TScaler*>(&scaler));
    e->UpdateControl();
    MadeLabel made;
    if (auto* label = dynamic_cast<TFormulLabel*>(e.get()))
        made.font = label->Text->Font();
    else if (auto* field = dynamic_cast<TFormulFieldLabel*>(e.get()))
        made.font = field->Text->Font();
    made.resolved = made.font.resolveMask();
    made.pixels = QImage(400, 400, QImage::Format_RGB32);
    made.pixels.fill(Qt::white);
    QPainter p(&made.pixels);
    e->Paint(p, 0);
    return made;
}

} // namespace

// A label's font is the one its layout asks for, whatever labels were made before it: each
// label made after everything kept was forgotten has the same font (to what it leaves for the
// device to decide) and draws the same pixels as when it is made among the others, twice over.
TEST(TextFitting, LabelFontsAreTheLayoutsWhateverWasMadeBefore) {
    testApp();
    const auto scaler = CreateDeviceScaler(kScreen, true, 100);
    const auto T = TSourceKind::Text;
    const auto F = TSourceKind::Field;
    const LabelCase cases[] = {
        {T, u"", 60, 0, 0, 0, 0, false},             // no font named: Arial
        {T, u"Arial", 60, 0, 0, 0, 0, false},        // named as the default
        {T, u"", 60, 1, 0, 0, 0, false},             // the same cell, italic
        {T, u"DejaVu Serif", 60, 0, 0, 0, 0, false}, // the same cell, another family
        {T, u"", 61, 0, 0, 0, 0, false},             // a neighbouring height
        {T, u"", 60, 0, 700, 0, 0, false},           // bold is the label's, not its font's
        {T, u"", 60, 0, 0, 90, 0, false},            // turned: its cell from the other axis
        {F, u"", 60, 0, 0, 0, 0, false},             // a value in the document's font
        {F, u"", 60, 0, 0, 0, 0, true},              // the document's font bold
        {F, u"DejaVu Serif", 60, 1, 0, 0, 0, true},  // the field's own font, italic
        {F, u"", 120, 0, 0, 0, 2, false},            // two lines: half the height each
        {F, u"", 60, 0, 0, 270, 0, false},           // a turned value
    };
    std::vector<MadeLabel> alone;
    for (const LabelCase& c : cases) {
        ClearTextFitCache();
        alone.push_back(makeLabel(c, *scaler));
    }
    ClearTextFitCache();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(testing::Message() << "case " << i << ", pass " << pass);
            const MadeLabel made = makeLabel(cases[i], *scaler);
            EXPECT_EQ(made.font, alone[i].font);
            EXPECT_EQ(made.font.toString(), alone[i].font.toString());
            EXPECT_EQ(made.resolved, alone[i].resolved);
            EXPECT_TRUE(made.pixels == alone[i].pixels);
        }
    // What the table asks for shows in the fonts.
    EXPECT_EQ(alone[0].font.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(alone[2].font.italic());
    EXPECT_EQ(alone[3].font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(alone[7].font.bold());
    EXPECT_TRUE(alone[8].font.bold());
    EXPECT_TRUE(alone[9].font.italic());
    EXPECT_FALSE(alone[5].pixels == alone[0].pixels);
    EXPECT_FALSE(alone[2].pixels == alone[0].pixels);
}

// A label too small for a text of its own still fills its box when it is not transparent, and
// the painter is left as it was given; from three pixels on each side it draws its text.
TEST(TextFitting, LabelsTooSmallForATextFillTheirBoxOnly) {
    testApp();
    struct Case {
        QSize size;
        bool transparent;
        bool inked;
    } cases[] = {{{1, 30}, true, false}, {{2, 30}, true, false}, {{60, 2}, true, false},
                 {{2, 2}, false, true},  {{60, 1}, false, true}, {{60, 3}, true, true},
                 {{3, 30}, true, true},  {{60, 30}, true, true}, {{0, 0}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height() << " " << c.transparent);
        TLabelForFormulLabel label;
        label.SetBounds(QRect(QPoint(10, 10), c.size));
        label.SetText(u"MMMMMMMMMMMM");
        label.SetFont(liberation(std::max(c.size.height(), 3)));
        label.Transparent = c.transparent;
        label.Color = QColor(0, 0, 255);
        QImage img(100, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(QFont(QStringLiteral("DejaVu Serif"), 17));
        p.setPen(QColor(1, 2, 3));
        p.translate(0, 1);
        const QFont font = p.font();
        label.Paint(p, 0);
        EXPECT_EQ(p.font(), font);
        EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
        EXPECT_EQ(p.transform(), QTransform::fromTranslate(0, 1));
        p.end();
        int blue = 0, other = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                blue += px == qRgb(0, 0, 255);
                other += px != qRgb(255, 255, 255) && px != qRgb(0, 0, 255);
            }
        EXPECT_EQ(blue, c.transparent ? 0 : c.size.width() * c.size.height());
        EXPECT_EQ(blue + other > 0, c.inked);
        if (c.size.width() <= 2 || c.size.height() <= 2) {
            EXPECT_EQ(other, 0);
        }
    }
}
