// Editing field values in place: the editors laid over the fields (keys, limits, the number
// editor's own edit box, the yes/no states) and the documents editor that opens them, turns the
// typed text into values and repaints what changed.
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/view/DocumentsEditor.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"
#include "desktop/widgets/TickTimer.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Eleven cells over two rows (six and five): a cell label that cuts its text.
std::u16string elevenCells() {
    std::u16string xy = u"400,400";
    // Gives x 1000 to 3500 in steps of 500 at y 6000 for the first six cells, then 1000 to 3000 at
    // y 6600 for the other five. The document tests rely on there being eleven.
    for (int i = 0; i < 11; ++i)
        xy += u"," + utf8ToUtf16(std::to_string(1000 + (i % 6) * 500)) + u"," +
              utf8ToUtf16(std::to_string(i < 6 ? 6000 : 6600));
    return u"<CL ID=\"13\"><XY>" + xy + u"</XY></CL>";
}

// One page with an element for each kind of field; a field finds its elements through the IDs in
// GID. Drawing 7 is a cross and drawing 8 a dash. Elements 16 and 17 put them on the same spot,
// with VF 1 and 0 as the values they stand for, and the field yes holds both. Its value is kept in
// bits, which BI links to it. memo2 is limited by MXL to two lines, and locked is closed to
// editing by NE.
const std::u16string kFields =
    u"<FDEF SYMBOL=\"E\" VERSION=\"1\"><GRAPHICS>"
    u"<FD ID=\"7\"><PL ID=\"70\"><XY>0,0,100,100</XY></PL><PL ID=\"71\"><XY>0,100,100,0</XY></PL>"
    u"</FD><FD ID=\"8\"><PL ID=\"80\"><XY>0,50,100,50</XY></PL></FD>"
    u"<PAGEDEF ID=\"1\"><R>0,0,21000,29700</R><FN ID=\"900\"><N>Arial</N></FN>"
    u"<LL ID=\"10\"><R>1000,1000,5999,1499</R></LL>"
    u"<ML ID=\"11\"><R>1000,2000,5999,3499</R><LC>3</LC></ML>"
    u"<ML ID=\"12\"><R>1000,4000,5999,4999</R><LC>2</LC><MXL>2</MXL></ML>" +
    elevenCells() +
    u"<LL ID=\"14\"><R>1000,8000,5999,8499</R></LL>"
    u"<LL ID=\"15\"><R>1000,9000,5999,9499</R></LL>"
    u"<DW ID=\"16\"><E>7</E><RC>1000,10000,1400,10400</RC><VF>1</VF></DW>"
    u"<DW ID=\"17\"><E>8</E><RC>1000,10000,1400,10400</RC><VF>0</VF></DW>"
    u"<LL ID=\"18\"><R>1000,11000,5999,11499</R></LL>"
    u"</PAGEDEF><FIELDSDEF>"
    u"<SF ID=\"1\" S=\"name\"><GID>10</GID></SF>"
    u"<SF ID=\"2\" S=\"memo3\"><GID>11</GID></SF>"
    u"<SF ID=\"3\" S=\"memo2\"><GID>12</GID></SF>"
    u"<SF ID=\"4\" S=\"cells\"><GID>13</GID></SF>"
    u"<FF ID=\"5\" S=\"num\"><D>2</D><DC>\",\"</DC><GID>14</GID></FF>"
    u"<DF ID=\"6\" S=\"date\"><F>dd-mm-yyyy</F><DC>-</DC><GID>15</GID></DF>"
    u"<BIF ID=\"8\" S=\"bits\"><BI>9</BI></BIF>"
    u"<BF ID=\"9\" S=\"yes\"><BI>8</BI><GID>16,17</GID></BF>"
    u"<SF ID=\"10\" S=\"locked\"><NE>1</NE><GID>18</GID></SF>"
    u"</FIELDSDEF></GRAPHICS></FDEF>";

// Fixture with one document, D1, of the one-page definition above, so the editor has a single
// panel and the tests use panel 0 throughout. As in any class, members are destroyed from the last
// to the first: the editor goes before the documents and the tick source, and the application
// object comes before all widgets.
class DocumentsEditor : public ::testing::Test {
protected:
    AppFirst app;
    widgets::TTickSource ticks;
    void SetUp() override {
        ASSERT_TRUE(formuls.LoadFromStrings({Root(kFields)}));
        AddDocument(formuls, u"D1", u"E");
        editor.resize(700, 600);
        editor.SetScale(40);
        editor.SetFormuls(&formuls);
        editor.show();
        editor.UpdatePanels();
        editor.UpdatePanelsPosition();
        ASSERT_EQ(editor.PagePanelsCount(), 1);
    }
    // The field as the definition describes it, whereas value() gives what D1 holds for it.
    TZerf2FieldDefinition* field(const std::u16string& symbol) {
        return formuls.Formuls()
            .FindDefinition(u"E", u"1")
            ->Graphics()
            ->FieldsDef()
            ->FieldBySymbol(symbol);
    }
    // Null when the document holds no value for the field.
    TZerf2CustomFieldData* value(const std::u16string& symbol) {
        return formuls.Formuls().DocumentByID(u"D1")->Values().ItemBySymbol(symbol);
    }
    // Opens a field and casts the editor to the expected class. The cast gives null for another
    // class and a failed expectation here does not stop the test, so callers assert the pointer
    // before using it. A field may be opened while another is still open; Editor() is then the new
    // one, and the caller goes on with the new pointer.
    template <class Edit> Edit* open(const std::u16string& symbol, bool byMouse = false) {
        EXPECT_TRUE(editor.OpenEdit(editor.PagePanels(0), field(symbol), byMouse));
        return dynamic_cast<Edit*>(editor.Editor());
    }
    // Goes to the widget directly, so the keyboard focus plays no part.
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    }
    // The character travels in the event's text, so one key code serves for all of them. Only the
    // carriage return is sent as the Return key, which is what an editor takes for a line break.
    static void type(QWidget* w, const QString& text) {
        for (QChar c : text)
            key(w, c == '\r' ? Qt::Key_Return : Qt::Key_A, c);
    }
    // Opens a text field, types into it and closes the edit, which stores the text.
    void store(const std::u16string& symbol, const QString& typed) {
        auto* edit = open<TZerf2VCLPrecisionEdit>(symbol);
        ASSERT_NE(edit, nullptr);
        // Without this the typed text would join the value already in the field.
        edit->SetText({});
        type(edit, typed);
        editor.CloseEdit();
    }
    TZerf2VCLFormuls formuls;
    TZerf2VCLDocumentsEditor editor;
};

TEST_F(DocumentsEditor, EachKindOfFieldGetsItsEditor) {
    EXPECT_NE(open<TZerf2VCLPrecisionEdit>(u"name"), nullptr);
    // A number editor passes the cast to TZerf2VCLPrecisionEdit as well, so the line above alone
    // would not tell a text field from a number field.
    EXPECT_EQ(dynamic_cast<TZerf2VCLFloatEdit*>(editor.Editor()), nullptr);
    EXPECT_NE(open<TZerf2VCLFloatEdit>(u"num"), nullptr);
    EXPECT_NE(open<TZerf2VCLPrecisionEdit>(u"date"), nullptr);
    EXPECT_NE(open<TZerf2VCLCheckBoxEdit>(u"yes"), nullptr);
    TZerf2VCLCustomEdit* edit = editor.Editor();
    EXPECT_TRUE(edit->isVisible());
    // The editor is a child of the page panel, so its position is in the panel's pixels.
    EXPECT_EQ(edit->parentWidget(), editor.PagePanels(0));
    editor.CloseEdit();
    EXPECT_EQ(editor.Editor(), nullptr);

    TEditPopupMenuEdit menu;
    QStringList captions;
    // Separators are written as a dash, so the list checks their place as well as the order of the
    // commands.
    for (QAction* a : menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({"Cofnij", "Usun", "Kopiuj", "Wklej", "Wytnij", "-",
                                     "Zaznacz wszystko"}));
}

TEST_F(DocumentsEditor, UpAndDownLeaveAOneLineFieldButMoveTheCaretInAMemo) {
    editor.SetScale(100);
    editor.SetAutoSize(true); // existing panels take the new scale
    editor.UpdatePanels();
    editor.UpdatePanelsPosition();
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    editor.SetVertPosition(100);
    key(edit, Qt::Key_Down);
    // The step is a tenth of the viewport height, as in the plain view.
    EXPECT_EQ(editor.VertPosition(), 100 + editor.viewport()->height() / 10) << "view scrolled";
    key(edit, Qt::Key_Up);
    EXPECT_EQ(editor.VertPosition(), 100);

    auto* memo = open<TZerf2VCLPrecisionEdit>(u"memo3");
    ASSERT_NE(memo, nullptr);
    // A line break counts as two positions: a and b are 0 and 1, the break 2 and 3, c and d 4 and
    // 5, the next break 6 and 7, e and f 8 and 9. Column 1 is therefore position 1, 5 and 9 on the
    // three lines.
    memo->SetText(u"ab\r\ncd\r\nef");
    memo->SetSelStart(1);
    key(memo, Qt::Key_Down);
    EXPECT_EQ(memo->SelStart(), 5) << "the same column of the second line";
    key(memo, Qt::Key_Down);
    EXPECT_EQ(memo->SelStart(), 9);
    key(memo, Qt::Key_Up);
    EXPECT_EQ(memo->SelStart(), 5);
    EXPECT_EQ(editor.VertPosition(), 100) << "the view stayed";
}

TEST_F(DocumentsEditor, LimitsOfLinesAndCharacters) {
    auto* memo = open<TZerf2VCLPrecisionEdit>(u"memo2");
    ASSERT_NE(memo, nullptr);
    memo->SetText({});
    // The first return is stored as a CR LF pair. The second would start line three and is
    // dropped, while the c after it is still taken and lands behind b.
    type(memo, "a\rb\rc");
    EXPECT_EQ(memo->Text(), u"a\r\nbc") << "a third line is refused";

    auto* cells = open<TZerf2VCLPrecisionEdit>(u"cells");
    ASSERT_NE(cells, nullptr);
    cells->SetText({});
    // Thirteen digits for eleven cells: the last two are refused.
    type(cells, "1234567890123");
    EXPECT_EQ(cells->Text(), u"12345678901");
    type(cells, "\r");
    EXPECT_EQ(cells->Text(), u"12345678901") << "a one-line field takes no line break";
}

TEST_F(DocumentsEditor, TheNumberEditorOpensItsEditBoxForAFormula) {
    auto* num = open<TZerf2VCLFloatEdit>(u"num");
    ASSERT_NE(num, nullptr);
    type(num, "=");
    EXPECT_TRUE(num->StdEdit());
    EXPECT_TRUE(num->HideMemo().isVisible());
    EXPECT_EQ(num->Text().find(u'='), std::u16string::npos) << "the = itself is swallowed";
    // The keys go to the box, and the number editor's own text follows it. The return at the end
    // adds nothing, because the field has one line.
    type(&num->HideMemo(), "2*3\r");
    EXPECT_EQ(num->Text(), u"2*3") << "typed in the box, no line break in a one-line field";
    num->SetText({}); // closed empty: the next edit starts without a formula

    num = open<TZerf2VCLFloatEdit>(u"num");
    // A sign, a space between thousands and a decimal comma still count as a plain number.
    num->SetText(u"-1 234,50");
    // SetText leaves the choice of the box to an event posted to the editor. No event loop runs in
    // the test, so the event is delivered by hand before the result is read.
    QCoreApplication::sendPostedEvents(num);
    EXPECT_FALSE(num->StdEdit()) << "a plain number";
    num->SetText(u"12a");
    EXPECT_FALSE(num->StdEdit()) << "not inside the setter";
    QCoreApplication::sendPostedEvents(num);
    EXPECT_TRUE(num->StdEdit());
}

TEST_F(DocumentsEditor, TheCheckBoxGoesThroughTheStatesOfItsMarks) {
    auto* box = open<TZerf2VCLCheckBoxEdit>(u"yes");
    ASSERT_NE(box, nullptr);
    // One state for each mark in the order of the field's elements, 16 with the value 1 and then
    // 17 with 0. Nothing follows the equals sign here.
    ASSERT_EQ(box->States(), (std::vector<std::u16string>{u"1=", u"0="}));
    box->SetText(u"1");
    std::u16string seen;
    // Starting at 1, three clicks give 0, 1 and, past the last state, 0 again.
    for (int i = 0; i < 3; ++i) {
        box->ClickState();
        seen += box->Text();
    }
    EXPECT_EQ(seen, u"010");
    // Each state shows its own mark: a cross for 1, a dash for 0.
    box->SetText(u"1");
    const QImage cross = box->grab().toImage();
    box->SetText(u"0");
    const QImage dash = box->grab().toImage();
    EXPECT_NE(cross, dash);
    // A text that matches no state shows neither mark.
    box->SetText(u"x");
    const QImage none = box->grab().toImage();
    EXPECT_NE(none, cross);
    EXPECT_NE(none, dash);

    box->SetText({});
    // From an empty text the first click goes to the first state; the space bar then steps on just
    // as a click does.
    box->ClickState();
    EXPECT_EQ(box->Text(), u"1");
    key(box, Qt::Key_Space);
    EXPECT_EQ(box->Text(), u"0");
}

TEST_F(DocumentsEditor, AYesNoFieldChangesAndStoresOnTheFirstClick) {
    ASSERT_NE(value(u"bits"), nullptr);
    int calculated = 0;
    editor.OnCalculate = [&](TZerf2CustomFieldData* v, TZerf2Formuls*) {
        // The host is given the value of bits, where the yes/no answer is kept, and not one for
        // the field yes.
        EXPECT_EQ(v, value(u"bits"));
        ++calculated;
    };
    // Opened by the mouse, the box takes the opening click as its first change: from empty to the
    // first state, 1. The document has the new value while the edit is still open.
    auto* box = open<TZerf2VCLCheckBoxEdit>(u"yes", true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), u"1");
    EXPECT_EQ(value(u"bits")->GetValue(1).AsString(), u"1");
    EXPECT_EQ(calculated, 1);
    // Further clicks are stored at once too, without CloseEdit.
    box->ClickState();
    EXPECT_EQ(value(u"bits")->GetValue(1).AsString(), u"0");
}

// A document that holds no value for a field (here none at all) still opens each kind of field
// for editing: the field makes its empty value, the host is asked with it, and what is typed or
// clicked is stored there.
TEST_F(DocumentsEditor, AFieldWithoutAValueOpensAndStoresWhatIsTyped) {
    // Leaves the document in place but with no values, so value() answers null until a field is
    // opened.
    formuls.Formuls().DocumentByID(u"D1")->Values().Clear();
    TZerf2CustomFieldData* asked = nullptr;
    editor.OnEditOpenQuery = [&](TZerf2VCLCustomPagePanel*, TZerf2CustomFieldData* v, bool&) {
        // Remembers which value the host was asked about. The flag is left as it came, so the edit
        // goes on to open.
        asked = v;
    };
    const struct {
        const char16_t* symbol;
        QString typed;
        std::u16string visible;
    } cases[] = {
        {u"name", "Jan", u"Jan"},
        {u"num", "12,5", u"12,5"},
        {u"date", "05-03-2016", u"05-03-2016"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol));
        // Null before the opening and present after it shows that opening the field made the
        // value, not the typing or the closing.
        ASSERT_EQ(value(c.symbol), nullptr);
        auto* edit = open<TZerf2VCLPrecisionEdit>(c.symbol);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(value(c.symbol), nullptr);
        EXPECT_EQ(asked, value(c.symbol));
        EXPECT_EQ(edit->Text(), u"");
        type(edit, c.typed);
        editor.CloseEdit();
        EXPECT_EQ(value(c.symbol)->GetValueVisible(0), c.visible);
    }
    // The decimal comma of the field's definition was read: 12,5 became 12.5.
    EXPECT_DOUBLE_EQ(value(u"num")->GetValue(0).Real, 12.5);
    ASSERT_EQ(value(u"bits"), nullptr);
    auto* box = open<TZerf2VCLCheckBoxEdit>(u"yes", true);
    ASSERT_NE(box, nullptr);
    // The yes/no field makes the value in bits, and the opening click already stores 1 there.
    ASSERT_NE(value(u"bits"), nullptr);
    EXPECT_EQ(value(u"bits")->GetValue(1).AsString(), u"1");
}

// One typed number with the separator settings it is read under and the value expected from it.
// systemChar counts only while systemSettings is on.
struct NumberCase {
    bool systemSettings;
    char16_t systemChar;
    const char* typed;
    double stored;
};

TEST_F(DocumentsEditor, NumbersAreReadWithTheirSeparators) {
    // In the first row the system character is a point, yet 1.000,5 is read with the field's own
    // comma, because the system settings are off. With them on, the point is the decimal sign in
    // the second row and the comma in the third, and the other character only groups thousands.
    // The last row groups with a space and has a sign.
    const NumberCase cases[] = {
        {false, u'.', "1.000,5", 1000.5},
        {true, u'.', "1,000.5", 1000.5},
        {true, u',', "1.000,5", 1000.5},
        {false, u'.', "-2 500,25", -2500.25},
    };
    for (const NumberCase& c : cases) {
        // Both settings are in place before store() opens the field, as the text is read when the
        // edit closes.
        editor.EditingSystemSettings = c.systemSettings;
        editor.SystemDecimalChar = c.systemChar;
        store(u"num", QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(value(u"num")->GetValue(0).Real, c.stored) << c.typed;
    }
    EXPECT_TRUE(value(u"num")->ErrTx().empty());
    editor.EditingSystemSettings = false;
    store(u"num", "12x");
    // Text that is no number leaves a message on the value, with the typed text quoted in it.
    EXPECT_EQ(value(u"num")->ErrTx(), u"Nieprawidłowy tekst: 12x.");
}

TEST_F(DocumentsEditor, ANumberTypedUnlikeItsPrintedTextKeepsTheTypedFormula) {
    store(u"num", "1000,5");
    TZerf2CustomFieldData* v = value(u"num");
    const std::u16string visible = v->GetValueVisible(0);
    // The field prints two decimals, so 1000,5 differs from its printed form, and the typed text
    // is kept as the formula.
    EXPECT_EQ(v->GetFormula(0), u"1000,5");
    std::u16string plain = visible;
    // The printed text may hold no-break spaces, while a person types ordinary ones. With ordinary
    // spaces it must still count as the same text.
    std::replace(plain.begin(), plain.end(), char16_t(0xA0), u' ');
    store(u"num", QString::fromStdU16String(plain));
    // Without a formula of its own, GetFormula answers the printed text.
    EXPECT_EQ(v->GetFormula(0), visible) << "no formula of its own";
    store(u"num", "");
    // Storing an empty text clears both the printed text and the earlier formula.
    EXPECT_EQ(v->GetValueVisible(0), u"");
    EXPECT_EQ(v->GetFormula(0), u"");
}

TEST_F(DocumentsEditor, DatesAreReadAfterTheFieldsFormat) {
    store(u"date", "31-12-2016");
    TZerf2CustomFieldData* v = value(u"date");
    EXPECT_EQ(v->GetValueVisible(0), u"31-12-2016");
    EXPECT_TRUE(v->ErrTx().empty());
    // The order year, day, month does not fit dd-mm-yyyy, so nothing is stored and the value gets
    // a message instead.
    store(u"date", "2016/31/12");
    const std::u16string lead =
        u"Program nie potrafi rozpoznać wprowadzonej daty. Datę należy wprowadzić jako: ";
    // Only the fixed start of the message is compared; what follows the colon is left open.
    EXPECT_EQ(v->ErrTx().substr(0, lead.size()), lead);
    EXPECT_EQ(v->GetValueVisible(0), u"31-12-2016") << "the old value stays";
}

TEST_F(DocumentsEditor, ClosingStoresTheTextAndRaisesTheEventsInOrder) {
    std::vector<std::string> events;
    editor.OnCalculate = [&](TZerf2CustomFieldData*, TZerf2Formuls*) {
        events.push_back("calculate");
    };
    editor.OnElementsUpdate = [&](const std::vector<TZerf2BasicGraph*>& elements) {
        events.push_back("update " + std::to_string(elements.size()));
    };
    editor.OnEditClose = [&](TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition* f) {
        events.push_back("close " + utf16ToUtf8(f->Symbol()));
    };
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    type(edit, "Jan");
    // Switching editing off closes the open edit, and closing stores the text first.
    editor.SetEditorEnable(false);
    EXPECT_EQ(editor.Editor(), nullptr);
    EXPECT_EQ(value(u"name")->GetValueVisible(0), u"Jan");
    // The value is in place and recalculated before its elements are repainted, and the host hears
    // of the close last. The one element updated is the field's only label, 10.
    EXPECT_EQ(events, (std::vector<std::string>{"calculate", "update 1", "close name"}));
    EXPECT_FALSE(editor.OpenEdit(editor.PagePanels(0), field(u"name"), false)) << "editing is off";

    // A value the host changed while its field is open comes into the editor.
    editor.SetEditorEnable(true);
    auto* again = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Text(), u"Jan");
    // Changing the value does not reach the open editor by itself; UpdateEditorValue brings it in.
    value(u"name")->SetValue(0, TVariant::String(u"Nowak"));
    editor.UpdateEditorValue();
    EXPECT_EQ(again->Text(), u"Nowak");
}

TEST_F(DocumentsEditor, AClickOpensTheFieldUnderItUnlessTakenOrLocked) {
    TZerf2VCLCustomPagePanel* panel = editor.PagePanels(0);
    // Takes a point in page units, turns it into the panel's pixels and then into the viewport's,
    // and sends the press and the release there. Both are at the same point, so the view sees a
    // click and not a drag.
    auto clickAt = [&](int32_t x, int32_t y) {
        const TPoint d = panel->LPToDP(TPoint{x, y});
        const QPoint p = panel->mapTo(editor.viewport(), QPoint(d.X, d.Y));
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, editor.viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(editor.viewport(), &e);
        }
    };
    // Inside label 10, which spans 1000 to 5999 across and 1000 to 1499 down.
    clickAt(3000, 1200);
    ASSERT_NE(editor.Editor(), nullptr);
    EXPECT_NE(dynamic_cast<TZerf2VCLPrecisionEdit*>(editor.Editor()), nullptr);
    editor.CloseEdit();
    // Inside label 18 of the locked field.
    clickAt(3000, 11200);
    EXPECT_EQ(editor.Editor(), nullptr) << "a field that may not be edited";
    // Setting used tells the editor that the host dealt with the click, so no field is opened.
    editor.OnMouseClick = [](QPoint, bool& used) { used = true; };
    clickAt(3000, 1200);
    EXPECT_EQ(editor.Editor(), nullptr) << "the host took the click";
}

TEST_F(DocumentsEditor, ThePointerFramesTheFieldUnderItUntilItLeaves) {
    TZerf2VCLCustomPagePanel* panel = editor.PagePanels(0);
    TZerf2FormulDesign* design = panel->GraphicsDefs();
    const TPoint d = panel->LPToDP(TPoint{3000, 1200});
    const QPoint p = panel->mapTo(editor.viewport(), QPoint(d.X, d.Y));
    // No button is held, so this is plain hovering and not a drag.
    QMouseEvent move(QEvent::MouseMove, p, editor.viewport()->mapToGlobal(p), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &move);
    // Counts the page's elements that carry the temporary text mf, which is how the frame is
    // marked. The mark is looked up by element, document and page painter, so other documents of
    // the same definition would not show it.
    auto framed = [&] {
        int n = 0;
        TZerf2PageDefinition* page = panel->PageDefinition();
        for (int32_t i = 0; i < page->ElementCount(); ++i) {
            std::u16string text;
            if (design->GetTempTextForElement(page->GetElements(i)->ID(), u"D1", text,
                                              panel->PagePainter()->ID()) &&
                text == u"mf")
                ++n;
        }
        return n;
    };
    EXPECT_EQ(framed(), 1);
    QEvent leave(QEvent::Leave);
    // Leaving is reported to the editor itself, while the move above went to its viewport.
    QCoreApplication::sendEvent(&editor, &leave);
    EXPECT_EQ(framed(), 0);
}

TEST_F(DocumentsEditor, TheEditorDrawsTheTypedTextThroughTheFieldsOwnElement) {
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    // Counts the dark pixels of the editor as it paints itself on a white page.
    auto inked = [&] {
        edit->PageColor = Qt::white;
        const QImage image = edit->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++n;
        return n;
    };
    // The empty editor is measured first, so anything dark it already draws is not taken for text.
    const int empty = inked();
    type(edit, "WWWW");
    EXPECT_GT(inked(), empty + 20) << "the text shows in the editor";
    auto highlighted = [&] {
        const QImage image = edit->grab().toImage();
        const QColor mark = edit->palette().color(QPalette::Highlight);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // Blended over white: the highlight's hue, lighter.
                n += c != Qt::white && std::abs(c.hue() - mark.hue()) < 20 ? 1 : 0;
            }
        return n;
    };
    edit->HideSelection = false;
    edit->SetSelStart(1);
    // A caret without a selected length marks nothing.
    EXPECT_EQ(highlighted(), 0);
    edit->SetSelLength(2);
    EXPECT_GT(highlighted(), 20) << "the selected characters are marked";
    EXPECT_GT(edit->width(), 20);
}

TEST_F(DocumentsEditor, CaretPositionsFollowTheCharactersOfTheField) {
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    edit->SetText(u"ABCD EFG HIJ");
    std::vector<TPoint> at;
    for (int32_t i = 0; i <= 4; ++i)
        at.push_back(edit->CalcPointFromTextPosition(i));
    // Position i is the caret before character i, so the carets of one line must run strictly to
    // the right.
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_GT(at[i].X, at[i - 1].X) << i;
    // Left of the middle of C: before C; right of it: after C.
    const int32_t middleC = (at[2].X + at[3].X) / 2;
    // Positions 2 and 3 are the two edges of C. A point goes to the nearer edge, so 5 units to
    // either side of the middle give different answers.
    EXPECT_EQ(edit->CalcTextPositionFromPoint({middleC - 5, at[2].Y}), 2);
    EXPECT_EQ(edit->CalcTextPositionFromPoint({middleC + 5, at[2].Y}), 3);

    // A drag from before B to before E selects "BCD " and the caret stands at its start;
    // dragging back before the anchor selects towards the left.
    auto device = [&](int32_t pos) {
        const TPoint l = edit->CalcPointFromTextPosition(pos);
        // The point is moved a little into the character, so that rounding to pixels cannot drop
        // it on the one before, yet it stays well short of the character's middle.
        const TPoint d = edit->LPToDP(TPoint{l.X + 10, l.Y + 20});
        return QPointF(d.X, d.Y);
    };
    auto mouse = [&](QEvent::Type t, QPointF p) {
        QMouseEvent e(t, p, edit->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &e);
    };
    mouse(QEvent::MouseButtonPress, device(1));
    // From 1 to 5 covers B, C, D and the space.
    mouse(QEvent::MouseMove, device(5));
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelText(), u"BCD ");
    // The anchor stays at 1 while the pointer goes to 0, so only A is selected.
    mouse(QEvent::MouseMove, device(0));
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelText(), u"A");
    mouse(QEvent::MouseButtonRelease, device(0));

    // A double click inside the middle word selects exactly it.
    edit->SetSelStart(6);
    // The event points at the corner of the widget, not at a word, so the word found is the one at
    // the caret: position 6 lies inside EFG, which takes 5 to 7.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(1, 1), edit->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &dbl);
    EXPECT_EQ(edit->SelText(), u"EFG");
    edit->SetSelStart(11);
    QCoreApplication::sendEvent(edit, &dbl);
    EXPECT_EQ(edit->SelText(), u"HIJ") << "the last word to its last character";
}

TEST_F(DocumentsEditor, OnATurnedPageTheCaretStandsWhereTheFieldIsDrawn) {
    // A quarter turn either way, a half turn and none: the caret of each character lies on the
    // field as the page shows it, and a press there puts the caret before that character.
    for (int32_t angle : {900, 2700, 1800, 0}) {
        SCOPED_TRACE(angle);
        // The angle reaches the existing panel only through the update below, and the field is
        // opened after that so that its editor is laid out for the turned page.
        editor.SetAnglePages(angle);
        editor.SetAutoSize(true); // existing panels take the new angle
        editor.UpdatePanels();
        editor.UpdatePanelsPosition();
        TZerf2VCLCustomPagePanel* panel = editor.PagePanels(0);
        ASSERT_EQ(panel->RotateAngle(), angle);
        auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
        ASSERT_NE(edit, nullptr);
        edit->SetText(u"ABCDEFGH");
        // The field as drawn: its rectangle turned with the page, in the panel's pixels.
        TPoints corners{{1000, 1000}, {5999, 1000}, {5999, 1499}, {1000, 1499}};
        if (angle != 0)
            RotatePoints(corners, 3, TPoint{0, 0}, angle);
        const TRect drawn = panel->LPToDP(PointsBoundsRect(corners, 3));
        // Turning can swap the edges in pixels, so the rectangle is put in order before contains()
        // is asked. The 2 pixels around it allow for rounding.
        const QRect field = QRect(QPoint(drawn.Left, drawn.Top), QPoint(drawn.Right, drawn.Bottom))
                                .normalized()
                                .adjusted(-2, -2, 2, 2);
        auto onPanel = [&](int32_t pos) {
            const TPoint d = edit->LPToDP(edit->CalcPointFromTextPosition(pos));
            return edit->mapTo(panel, QPoint(d.X, d.Y));
        };
        // The start, a place inside and the end of the eight characters.
        for (int32_t pos : {0, 3, 8})
            EXPECT_TRUE(field.contains(onPanel(pos)))
                << pos << " at " << onPanel(pos).x() << "," << onPanel(pos).y();
        // The characters advance along the text as turned: along the page's X axis at 0 and
        // 1800, along its Y axis at a quarter turn.
        const QPoint step = onPanel(8) - onPanel(0);
        // The factor of ten leaves room for a pixel of rounding across the text, but not for a
        // text that runs along the wrong axis.
        if (angle == 900 || angle == 2700)
            EXPECT_GT(std::abs(step.y()), 10 * std::abs(step.x()));
        else
            EXPECT_GT(std::abs(step.x()), 10 * std::abs(step.y()));

        // A press a little into the fourth character puts the caret before it.
        const TPoint c3 = edit->CalcPointFromTextPosition(3);
        const TPoint c4 = edit->CalcPointFromTextPosition(4);
        // A quarter of the way from caret 3 to caret 4, taken on both axes, so it lies inside the
        // character whichever way the text runs.
        const TPoint into{c3.X + (c4.X - c3.X) / 4, c3.Y + (c4.Y - c3.Y) / 4};
        const TPoint down = edit->LPToDP(into);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(down.X, down.Y),
                          edit->mapToGlobal(QPointF(down.X, down.Y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
        EXPECT_EQ(edit->SelStart(), 3);
        // Ends the press, so the editor is not closed in the middle of a selection.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(down.X, down.Y),
                            edit->mapToGlobal(QPointF(down.X, down.Y)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &release);
        editor.CloseEdit();
    }
}

TEST_F(DocumentsEditor, TheWheelOverAnEditorScrollsTheView) {
    editor.SetScale(100);
    editor.SetAutoSize(true);
    editor.UpdatePanels();
    editor.UpdatePanelsPosition();
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    editor.SetVertPosition(300);
    QWheelEvent wheel(QPointF(2, 2), edit->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit, &wheel);
    // The editor passes the wheel on to the view, which moves by the same 120 as when the wheel is
    // over the page.
    EXPECT_EQ(editor.VertPosition(), 180);
}

TEST_F(DocumentsEditor, TheHostsControlShowsUnderTheEditorAndTheHostMayRefuseAnEdit) {
    QWidget hint;
    std::vector<std::string> order;
    // A control is offered for the field name only; null means there is none to show.
    editor.OnGetControl = [&](TZerf2CustomFieldData* v, QWidget*& control) {
        order.push_back("control");
        control = v == value(u"name") ? &hint : nullptr;
    };
    editor.OnEditOpen = [&](TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*) {
        order.push_back("open");
    };
    auto* edit = open<TZerf2VCLPrecisionEdit>(u"name");
    ASSERT_NE(edit, nullptr);
    // The host hears of the opening before it is asked for its control.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "control"}));
    EXPECT_EQ(hint.parentWidget(), edit->parentWidget());
    // Directly below the editor and level with its left edge; both positions count from the same
    // parent.
    EXPECT_EQ(hint.pos(), QPoint(edit->x(), edit->y() + edit->height()));
    EXPECT_TRUE(hint.isVisible());
    editor.CloseEdit();
    EXPECT_FALSE(hint.isVisible()) << "hidden at every close";
    hint.setParent(nullptr);

    editor.OnEditOpenQuery = [](TZerf2VCLCustomPagePanel*, TZerf2CustomFieldData*, bool& canOpen) {
        canOpen = false;
    };
    // A refused opening answers false and leaves no editor behind.
    EXPECT_FALSE(editor.OpenEdit(editor.PagePanels(0), field(u"name"), false));
    EXPECT_EQ(editor.Editor(), nullptr);
    // The refusal is taken away again, otherwise the opening below would fail as well.
    editor.OnEditOpenQuery = nullptr;
    editor.OnEditCloseQuery = [](TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*,
                                 bool& canClose) { canClose = false; };
    ASSERT_NE(open<TZerf2VCLPrecisionEdit>(u"name"), nullptr);
    EXPECT_FALSE(editor.CloseQueryEdit()) << "the host keeps the edit open";
}

TEST(PrecisionEdit, WithoutAFieldItMakesAndLaysOutItsOwnElement) {
    // There is no fixture here, so the application has to be made before the first widget.
    widgetApp();
    TZerf2VCLPrecisionEdit edit;
    edit.resize(300, 60);
    edit.SetZerf2TextElementClass(u"ML");
    edit.DefLineCount = 2;
    // Rows 0 to 999 are 1000 units, which two lines share at 500 each.
    edit.SetTextRect({0, 0, 3000, 999});
    edit.SetText(u"ab\r\ncd");
    EXPECT_EQ(edit.CalcLineHeight(), 500) << "two lines in the given height";
    // With the break at positions 2 and 3, position 5 is before d on the second line and position
    // 1 before b on the first.
    EXPECT_GT(edit.CalcPointFromTextPosition(5).Y, edit.CalcPointFromTextPosition(1).Y)
        << "the second line lies below the first";
    const QImage image = edit.grab().toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 10);
}

TEST(PrecisionEdit, CaretPositionsOfATurnedFieldReadBack) {
    widgetApp();
    // The same check for a one-line label and for a memo, each with its element, not the page,
    // turned by 900.
    for (const char16_t* element :
         {u"<LL ID=\"10\"><R>1000,1000,5999,1499</R><AE>900</AE></LL>",
          u"<ML ID=\"10\"><R>1000,1000,5999,1999</R><LC>2</LC><AE>900</AE></ML>"}) {
        TZerf2VCLFormuls formuls;
        ASSERT_TRUE(formuls.LoadFromStrings(
            {Root(u"<FDEF SYMBOL=\"T\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><FN ID=\"900\">"
                  u"<N>Arial</N></FN>" +
                  std::u16string(element) + u"</PAGEDEF></GRAPHICS></FDEF>")}));
        auto* text = dynamic_cast<TZerf2GraphicElement*>(
            formuls.Formuls().FindDefinition(u"T", u"1")->Graphics()->GraphicElementByID(10));
        ASSERT_NE(text, nullptr);
        // Declared after the documents, so the edit is destroyed before the element it was given.
        TZerf2VCLPrecisionEdit edit;
        edit.SetTextElement(text);
        edit.SetText(u"ABCDEF");
        const TPoint first = edit.CalcPointFromTextPosition(0);
        const TPoint last = edit.CalcPointFromTextPosition(6);
        // Turned by a quarter, the text spans more in Y than in X.
        EXPECT_GT(std::abs(last.Y - first.Y), std::abs(last.X - first.X))
            << "the characters run up or down the page";
        for (int32_t i = 0; i < 6; ++i) {
            const TPoint a = edit.CalcPointFromTextPosition(i);
            const TPoint b = edit.CalcPointFromTextPosition(i + 1);
            // A quarter into the character: before it; three quarters: after it.
            const TPoint early{a.X + (b.X - a.X) / 4, a.Y + (b.Y - a.Y) / 4};
            // Multiplying before dividing keeps whole-number rounding from shortening the step.
            const TPoint late{a.X + (b.X - a.X) * 3 / 4, a.Y + (b.Y - a.Y) * 3 / 4};
            // The test goes from a caret position to a point and back to a position, so both
            // directions have to apply the same turn.
            EXPECT_EQ(edit.CalcTextPositionFromPoint(early), i) << i;
            EXPECT_EQ(edit.CalcTextPositionFromPoint(late), i + 1) << i;
        }
    }
}

} // namespace
} // namespace vimo::zerf2
