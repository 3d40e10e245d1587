// The PDF printer: its page in both orientations, its printer data, the names of the files it
// writes, the PDF itself and what it does with a written file; the system printer's data.

#include "desktop/printers/PDFPrinter.h"
#include "desktop/printers/SystemPrinter.h"

#include "base/formats/tests/TempFolder.h"
#include "base/program/MailProgram.h"
#include "base/text/HexText.h"
#include "platform/TextCodec.h"

#include "base/program/UiServices.h"
#include "desktop/printers/PDFPrinterSetupForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vimo::print {
namespace {

// QApplication keeps references to argc and argv, so they are static like the application itself.
// Qt allows one application object per process, hence the shared instance that each test reaches
// through this function.
QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "pdf_printer_test";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv); // the setup dialog needs widgets
    return a;
}

class Folder {
public:
    std::u16string u() const { return utf8ToUtf16(path_); }
    // Must stay declared before path_, whose initialiser reads it; members are initialised in
    // order of declaration.
    TempFolder tmp_;
    const std::string path_ = tmp_.path().string();
};

// A PDF printer that opens, shows and mails nothing.
std::unique_ptr<TKUVOLIBPDFPrinter> QuietPrinter() {
    // The application has to exist before Qt printing objects are used.
    app();
    auto p = std::make_unique<TKUVOLIBPDFPrinter>();
    p->OnLaunch = nullptr;
    p->OnOpenFolder = nullptr;
    p->OnSendMail = nullptr;
    return p;
}

// A printer to print like, landscape, with its own margins.
class SourcePrinter final : public TKUVOLIBCustomPrinter {
public:
    QPainter* GetCanvas() override { return nullptr; }
    uint8_t GetCapabilities() const override { return pcOrientation; }
    bool GetCollate() const override { return false; }
    int32_t GetCopies() const override { return 1; }
    std::u16string GetID() const override { return u"Biurowa"; }
    TPrinterOrientation GetOrientation() const override { return poLandscape; }
    std::string GetPrinterData() const override { return "ABCD"; }
    TPrinterMargins GetPrinterMargins() override {
        // Left, top, right, bottom, sheet width and height, area width and height, then the
        // resolution both ways. The numbers agree with each other: 2000 + 23700 + 4000 = 29700 and
        // 1000 + 17000 + 3000 = 21000.
        return {2000, 1000, 4000, 3000, 29700, 21000, 23700, 17000, 600, 600};
    }
    void SetCollate(bool) override {}
    void SetCopies(int32_t) override {}
    void SetID(std::u16string_view) override {}
    void SetOrientation(TPrinterOrientation) override {}
    void SetPrinterData(std::string_view) override {}
    bool BeginDoc() override { return false; }
    std::u16string DriverID() const override { return u"7"; }
    void EndDoc() override {}
    void NewPage() override {}
    bool PauseInclude() const override { return true; }
    bool Printing() const override { return false; }
};

// The configuration describes the sheet in portrait terms, and the page is derived from it on
// request. These checks fix how sheet and margins are exchanged on the way out and on the way in
// from a source printer.
TEST(PDFPrinterPage, TurnsTheConfiguredSheetForLandscape) {
    auto p = QuietPrinter();
    p->SetOrientation(poLandscape);
    TPrinterMargins m = p->GetPrinterMargins();
    EXPECT_EQ(m.sheetWidth, 29700);
    EXPECT_EQ(m.sheetHeight, 21000);
    EXPECT_EQ(m.LeftMarg, 500);
    EXPECT_EQ(m.BottomMarg, 500);
    // The long side less both margins: 29700 - 500 - 500 = 28700.
    EXPECT_EQ(m.sheetAreaW, 28700);

    TPDFPrinterConfig c;
    // Four different margins show which one goes where. For landscape, left trades places with top
    // and right with bottom, so 1000, 2000, 3000, 4000 becomes 2000, 1000, 4000, 3000.
    c.Sheet.LeftMarg = 1000;
    c.Sheet.TopMarg = 2000;
    c.Sheet.RightMarg = 3000;
    c.Sheet.BottomMarg = 4000;
    c.Orientation = poLandscape;
    m = PDFPageOf(c, 96, 96);
    EXPECT_EQ((std::vector<int32_t>{m.LeftMarg, m.TopMarg, m.RightMarg, m.BottomMarg}),
              (std::vector<int32_t>{2000, 1000, 4000, 3000}));
    // A sheet without a size falls back to A4.
    c.Sheet.sheetWidth = c.Sheet.sheetHeight = 0;
    c.Orientation = poPortrait;
    m = PDFPageOf(c, 96, 96);
    EXPECT_EQ(m.sheetWidth, 21000);
    EXPECT_EQ(m.sheetHeight, 29700);

    // A landscape source printer's margins come back as they were.
    SourcePrinter source;
    // The source reports 29700 by 21000 in landscape and is stored as 21000 wide. Its margins are
    // exchanged once when stored and once more when the page is derived, which restores them.
    p->SetSourcePrinter(source);
    EXPECT_TRUE(p->Config().UsePrinter);
    EXPECT_EQ(p->Config().Sheet.sheetWidth, 21000); // stored in portrait terms
    m = p->GetPrinterMargins();
    EXPECT_EQ((std::vector<int32_t>{m.LeftMarg, m.TopMarg, m.RightMarg, m.BottomMarg, m.sheetWidth,
                                    m.sheetHeight}),
              (std::vector<int32_t>{2000, 1000, 4000, 3000, 29700, 21000}));
}

// Writes a configuration with one printer and reads it with another, so nothing can pass by being
// left over in the same object.
TEST(PDFPrinterData, ReadsBackWhatItWrote) {
    auto p = QuietPrinter();
    TPDFPrinterConfig& c = p->Config();
    c.Sheet = {700, 800, 900, 1000, 14800, 21000, 0, 0, 96, 96};
    c.AutoLaunch = true;
    c.OpenFolderAfterSave = false;
    c.TempFolderPDF = false;
    // The Polish letters check that the folder name survives the conversion to the stored text and
    // back.
    c.FolderPDF = u"/home/jan/Dokumenty/Zeznania ąę";
    c.Orientation = poLandscape;
    const std::string data = p->GetPrinterData();

    auto q = QuietPrinter();
    q->SetPrinterData(data);
    const TPDFPrinterConfig& r = q->Config();
    EXPECT_EQ(r.Sheet.sheetWidth, 14800);
    EXPECT_EQ(r.Sheet.BottomMarg, 1000);
    EXPECT_TRUE(r.AutoLaunch);
    EXPECT_FALSE(r.OpenFolderAfterSave);
    EXPECT_FALSE(r.TempFolderPDF);
    EXPECT_EQ(r.FolderPDF, c.FolderPDF);
    EXPECT_EQ(r.Orientation, poLandscape);
    EXPECT_FALSE(r.UsePrinter);

    // Missing switches read as their defaults; unreadable numbers keep the current values.
    const std::string bare = "Width=abc\r\n";
    TPDFPrinterConfig d;
    // Both switches start opposite to their defaults, so the reader has to set them to true for
    // the checks below to pass.
    d.OpenFolderAfterSave = false;
    d.TempFolderPDF = false;
    ReadPDFPrinterData(BufferToHex(bare.data(), int64_t(bare.size())), d);
    EXPECT_TRUE(d.OpenFolderAfterSave);
    EXPECT_TRUE(d.TempFolderPDF);
    // "abc" is no number, so the width the configuration started with stays.
    EXPECT_EQ(d.Sheet.sheetWidth, 21000);

    // With a source printer its own data follows the comma.
    SourcePrinter source;
    p->SetSourcePrinter(source);
    const std::string withSource = p->GetPrinterData();
    // ABCD is what SourcePrinter::GetPrinterData returns; it is appended as it is, without another
    // round of encoding.
    EXPECT_TRUE(withSource.ends_with(",ABCD"));
    auto s = QuietPrinter();
    s->SetPrinterData(withSource);
    EXPECT_TRUE(s->Config().UsePrinter);
    EXPECT_EQ(s->Config().PrinterID, u"Biurowa");
    EXPECT_EQ(s->Config().PrinterDriverID, u"7");
    EXPECT_EQ(s->Config().PrinterData, "ABCD");

    EXPECT_EQ(p->DriverID(), u"300");
    // A PDF file is written once whatever is asked for, so the count stays at 1.
    p->SetCopies(3);
    EXPECT_EQ(p->GetCopies(), 1);
    EXPECT_FALSE(p->PauseInclude());
}

// Reads in binary mode so that the bytes of the PDF stay unchanged. A file that cannot be opened
// gives an empty string, which the callers' check for the %PDF header then catches.
std::string ReadFile(const std::u16string& name) {
    std::ifstream in(utf16ToUtf8(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The page tree node "/Type /Pages" also begins with "/Type /Page", so every match is compared
// over 12 characters and the tree node is left out. A document with two pages and one tree node
// has three matches and counts as 2.
size_t PageCount(const std::string& pdf) {
    size_t count = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++count;
    return count;
}

// A name already taken in the folder gets a number in brackets. The folder starts with umowa.PDF,
// so the first document becomes umowa(1).PDF and the second umowa(2).PDF.
TEST(PDFPrinterFiles, NamesNeverOverwriteAndThePagesAreWritten) {
    Folder folder;
    auto p = QuietPrinter();
    p->Config().TempFolderPDF = false;
    p->Config().FolderPDF = folder.u();
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // BeginDoc looks for a free name.
    std::ofstream(folder.path_ + "/umowa.PDF") << "x";
    p->SetPDFFileName(u"umowa");
    ASSERT_TRUE(p->BeginDoc());
    EXPECT_TRUE(p->Printing());
    ASSERT_NE(p->GetCanvas(), nullptr);
    p->GetCanvas()->drawRect(0, 0, 100, 100);
    p->NewPage();
    p->GetCanvas()->drawLine(0, 0, 50, 50);
    p->EndDoc();
    EXPECT_FALSE(p->Printing());
    const std::u16string written = folder.u() + u"/umowa(1).PDF";
    // The name given by the caller is not replaced by the numbered one, so the next document
    // starts from "umowa" again.
    EXPECT_EQ(p->GetPDFFileName(), u"umowa");
    const std::string pdf = ReadFile(written);
    ASSERT_TRUE(pdf.starts_with("%PDF"));
    EXPECT_EQ(PageCount(pdf), 2u);
    // 210 mm / 25.4 * 72 is about 595.3. The search text stops after the whole points, so a
    // fraction behind them does not matter.
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos); // A4 in points

    ASSERT_TRUE(p->BeginDoc());
    p->EndDoc();
    EXPECT_TRUE(std::filesystem::exists(folder.path_ + "/umowa(2).PDF"));
}

// With no name set, the printer builds one from Clock, and GetPDFFileName then returns the full
// path, unlike for a name set by the caller.
TEST(PDFPrinterFiles, WithoutANameTheDateAndTimeNameTheFile) {
    Folder folder;
    auto p = QuietPrinter();
    p->Config().TempFolderPDF = false;
    p->Config().FolderPDF = folder.u();
    // A fixed clock puts both documents in the same minute and forces a clash of names. std::tm
    // counts years from 1900 and months from 0, so 117 and 2 mean March 2017.
    p->Clock = [] {
        std::tm t{};
        t.tm_year = 117;
        t.tm_mon = 2;
        t.tm_mday = 3;
        t.tm_hour = 14;
        t.tm_min = 5;
        return t;
    };
    ASSERT_TRUE(p->BeginDoc());
    p->EndDoc();
    EXPECT_EQ(p->GetPDFFileName(), folder.u() + u"/PDFFormul_03-03-2017g14m05.PDF");
    ASSERT_TRUE(p->BeginDoc());
    p->EndDoc();
    // The second file of the same minute is numbered (2), and the unnumbered one counts as the
    // first.
    EXPECT_EQ(p->GetPDFFileName(), folder.u() + u"/PDFFormul_03-03-2017g14m05(2).PDF");
}

// The handlers only record their calls, which shows both what is triggered and in which order: the
// folder first, then the mail. AutoLaunch is left at its default, so no "view" entry is expected.
TEST(PDFPrinterFiles, AWrittenFileIsOpenedShownAndMailedAsConfigured) {
    Folder folder;
    auto p = QuietPrinter();
    std::vector<std::u16string> calls;
    p->OnOpenFolder = [&](const std::u16string& f) { calls.push_back(u"folder " + f); };
    p->OnLaunch = [&](const std::u16string& f) { calls.push_back(u"view " + f); };
    p->OnSendMail = [&](const std::u16string& f, const std::u16string& subject,
                        const std::u16string& body) {
        calls.push_back(u"mail " + f + u" | " + subject + u" | " + body);
    };
    // The display name is quoted in the body of the mail, so it must be set before the document
    // ends.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vimo2016 NG"));
    p->Config().TempFolderPDF = false;
    p->Config().FolderPDF = folder.u();
    p->Config().SendEmail = true;
    p->Title = u"Zeznanie PIT-37";
    p->SetPDFFileName(u"Kowalski, Jan");
    ASSERT_TRUE(p->BeginDoc());
    p->EndDoc();
    // The comma turns into a space next to the one already there, which gives two spaces in the
    // expected name.
    const std::u16string file = folder.u() + u"/Kowalski  Jan.PDF"; // no comma for the mailer
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], u"folder " + file);
    EXPECT_EQ(calls[1], u"mail " + file +
                            u" | Zeznanie PIT-37 | To jest plik PDF z formularzem utworzony "
                            u"programem \"Vimo2016 NG\".");
    EXPECT_TRUE(std::filesystem::exists(utf16ToUtf8(file))); // kept for the mail program
}

// Checks the real path to the mail program with a shell script in its place, from the arguments
// passed to the location and permissions of the attached file.
TEST(PDFPrinterFiles, AFileMadeOnlyForMailWaitsInTheRunsPrivateFolder) {
    Folder folder;
    const std::filesystem::path stub = std::filesystem::path(folder.path_) / "mail-stub.sh";
    const std::filesystem::path log = std::filesystem::path(folder.path_) / "mail.log";
    // The script writes each argument it receives on a line of its own, so a subject or body with
    // spaces can be told apart from several arguments.
    std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                        << log.string() << "'\n";
    // The script must be executable before it can be started as a program.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    app();
    // OnSendMail is deliberately left at its default, unlike in QuietPrinter.
    TKUVOLIBPDFPrinter p; // the mail goes to the mail program
    p.OnLaunch = nullptr;
    p.OnOpenFolder = nullptr;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vimo2016 NG"));
    p.Config().SendEmail = true;
    // With viewing and folder opening both off, mail is the only use of the file. It is then
    // written to the run's temporary folder, although FolderPDF names another one.
    p.Config().AutoLaunch = false;
    p.Config().OpenFolderAfterSave = false;
    p.Config().TempFolderPDF = false;
    p.Config().FolderPDF = folder.u();
    p.Title = u"Zeznanie PIT-37";
    p.SetPDFFileName(u"umowa");
    // MailProgram() returns a reference to a setting shared by the whole process, so the old value
    // is put back for the tests that follow.
    const std::string previous = MailProgram();
    MailProgram() = stub.string();
    ASSERT_TRUE(p.BeginDoc());
    p.EndDoc();
    MailProgram() = previous;

    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    // RunTempFolder() ends with a separator, so the file name is appended directly.
    const std::string file = utf16ToUtf8(RunTempFolder() + u"umowa.PDF");
    EXPECT_EQ(args, (std::vector<std::string>{
                        "--subject", "Zeznanie PIT-37", "--body",
                        "To jest plik PDF z formularzem utworzony programem \"Vimo2016 NG\".",
                        "--attach", file}));
    // Still there for the mail program; the private folder goes when the program ends.
    EXPECT_TRUE(std::filesystem::exists(file));
    // Masking with perms::all leaves the permission bits; being equal to owner_all means that
    // group and others have no access.
    EXPECT_EQ(std::filesystem::status(utf16ToUtf8(RunTempFolder())).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

// Runs the same failure twice, once with a place to save the file and once with the file dialog
// cancelled. The first case expects two messages, about the mail program and about the saved copy,
// and the second only the former.
TEST(PDFPrinterFiles, WithoutAMailProgramTheUserIsToldAndMaySaveTheFile) {
    Folder folder;
    app();
    const std::filesystem::path kept = std::filesystem::path(folder.path_) / "dla-biura.PDF";
    // Saved where the user says; Cancel leaves only the message.
    const struct {
        bool save;
        size_t messages;
    } cases[] = {{true, 2}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        // The previous case may have saved the file, and the check for its existence would then
        // prove nothing.
        std::filesystem::remove(kept);
        RecordingUiServices ui;
        // Without an entry here the file dialog has no answer to give, which counts as Cancel.
        if (c.save)
            ui.fileAnswers = {{utf8ToUtf16(kept.string())}};
        TKUVOLIBPDFPrinter p;
        p.OnLaunch = nullptr;
        p.OnOpenFolder = nullptr;
        p.Config().SendEmail = true;
        p.Config().AutoLaunch = false;
        p.Config().OpenFolderAfterSave = false;
        p.SetPDFFileName(u"umowa");
        const std::string previous = MailProgram();
        // A path inside the test's own folder where no program has been put, so starting it must
        // fail.
        MailProgram() = folder.path_ + "/no-mail-program";
        ASSERT_TRUE(p.BeginDoc());
        p.EndDoc();
        MailProgram() = previous;

        size_t messages = 0;
        // Adds 1 for each entry that is a message; other kinds of entries are recorded in the same
        // list.
        for (const auto& e : ui.entries)
            messages += e.kind == RecordingUiServices::Kind::Message;
        EXPECT_EQ(messages, c.messages);
        ASSERT_FALSE(ui.entries.empty());
        EXPECT_NE(utf16ToUtf8(ui.entries[0].text).find("programowi pocztowemu"), std::string::npos);
        // The user is asked for a place exactly once in both cases, and the dialog proposes the
        // name of the file just written.
        ASSERT_EQ(ui.fileRequests.size(), 1u);
        EXPECT_EQ(ui.fileRequests[0].fileName,
                  std::filesystem::path(utf16ToUtf8(p.LastFileName())).filename().u16string());
        EXPECT_EQ(std::filesystem::exists(kept), c.save);
        if (c.save) {
            // The original is still there after saving, so the user's file is a copy of the same
            // size.
            EXPECT_EQ(std::filesystem::file_size(kept),
                      std::filesystem::file_size(utf16ToUtf8(p.LastFileName())));
            EXPECT_NE(utf16ToUtf8(ui.entries.back().text).find(kept.string()), std::string::npos);
        }
    }
}

// Sends the settings of one printer through the hexadecimal record into another. Landscape and
// three copies differ from what a new QPrinter starts with, so they can only come from the record.
TEST(SystemPrinter, ItsDataCarriesTheSettingsOfAPrint) {
    app();
    TKUVOLIBPrinter a;
    a.SetOrientation(poLandscape);
    a.SetCopies(3);
    a.SetCollate(true);
    const std::string data = a.GetPrinterData();
    TKUVOLIBPrinter b;
    b.SetPrinterData(data);
    EXPECT_EQ(b.GetOrientation(), poLandscape);
    EXPECT_EQ(b.GetCopies(), 3);
    EXPECT_TRUE(b.GetCollate());
    // Data of another kind changes nothing.
    TKUVOLIBPrinter c;
    // Six digits are too few to hold the record tag, so SetPrinterData returns before it touches a
    // setting.
    c.SetPrinterData("00FF00");
    EXPECT_EQ(c.GetOrientation(), poPortrait);
    // A PDF printer takes the printer's page and orientation as its source.
    auto pdf = QuietPrinter();
    // Besides the page, the source's DriverID is noted in the configuration, which tells later
    // what kind of printer PrinterData belongs to.
    pdf->SetSourcePrinter(b);
    EXPECT_EQ(pdf->GetOrientation(), poLandscape);
    EXPECT_EQ(pdf->Config().PrinterDriverID, u"QPrinter_1");
    EXPECT_EQ(CreatePrinterByClassName(u"TKUVOLIBPDFPrinter")->DriverID(), u"300");
    // A class name the factory does not know gives null rather than some default printer.
    EXPECT_EQ(CreatePrinterByClassName(u"TPrinter"), nullptr);
}

// The configuration holds hundredths of a millimetre and the dialog whole millimetres, so values
// are divided by 100 on loading and multiplied on saving: 4000 shows as 40, and a typed 7 is
// stored as 700.
TEST(PDFPrinterSetup, TheDialogShowsAndGivesBackTheConfiguration) {
    app();
    TKUVOLIBPDFPrinter printer;
    printer.Config().Sheet = {1000, 2000, 3000, 4000, 29700, 42000, 0, 0, 96, 96};
    printer.Config().TempFolderPDF = false;
    printer.Config().FolderPDF = u"/tmp/pdf";
    printer.Config().SendEmail = true;
    printer.Config().OpenFolderAfterSave = false;
    TPDFPrinterSetupForm dialog;
    dialog.LoadFrom(printer);
    // The sheet is 297 by 420 mm, but the dialog's A3 is 297 by 418. Only an exact match selects a
    // paper, so this one counts as a free size.
    EXPECT_EQ(dialog.c_PaperSize->currentText(), QStringLiteral("Dowolny rozmiar"));
    EXPECT_EQ(dialog.e_MargLeft->value(), 10);
    EXPECT_EQ(dialog.e_MargBottom->value(), 40);
    EXPECT_TRUE(dialog.rb_Folder->isChecked());
    EXPECT_TRUE(dialog.c_emailAttached->isChecked());
    EXPECT_FALSE(dialog.c_OpenFolder->isChecked());
    // Typing a paper's size chooses that paper; choosing a paper types its size.
    struct Case {
        int width, height;
        const char* paper;
    };
    // The last case is a single millimetre wider than A4 and must already drop back to the free
    // size.
    for (const Case c :
         {Case{210, 297, "A4"}, Case{150, 210, "A5"}, Case{211, 297, "Dowolny rozmiar"}}) {
        dialog.e_SheetWidth->setValue(c.width);
        dialog.e_SheetHeight->setValue(c.height);
        EXPECT_EQ(dialog.c_PaperSize->currentText().toStdString(), c.paper);
    }
    dialog.c_PaperSize->setCurrentText(QStringLiteral("A3"));
    EXPECT_EQ(dialog.e_SheetWidth->value(), 297);
    EXPECT_EQ(dialog.e_SheetHeight->value(), 418);
    dialog.e_MargTop->setValue(7);
    dialog.cb_ViewPDF_default->setChecked(true);
    // The radio buttons exclude each other, so this also clears rb_Folder, which was set by
    // loading.
    dialog.rb_tempDir->setChecked(true);
    dialog.SaveTo(printer);
    const TPDFPrinterConfig& c = printer.Config();
    EXPECT_EQ(c.Sheet.sheetWidth, 29700);
    // The height comes from the paper chosen in the list, 418 mm, and no longer from the 42000
    // that was loaded.
    EXPECT_EQ(c.Sheet.sheetHeight, 41800);
    EXPECT_EQ(c.Sheet.TopMarg, 700);
    // The left margin was not touched in the dialog and must come back with its old value.
    EXPECT_EQ(c.Sheet.LeftMarg, 1000);
    EXPECT_TRUE(c.AutoLaunch);
    EXPECT_TRUE(c.TempFolderPDF);
    EXPECT_TRUE(c.SendEmail);
    EXPECT_FALSE(c.UsePrinter);
}

// The recorded services answer the folder prompt with a path that does not exist, then the
// question about creating it.
TEST(PDFPrinterSetup, AFolderThatDoesNotExistIsCreatedOnlyAfterYes) {
    app();
    Folder base;
    const std::u16string missing = base.u() + u"/nowy";
    // The refusal has to come first: once the folder has been created, the question would not be
    // asked again for the same path.
    for (const bool yes : {false, true}) {
        RecordingUiServices ui;
        ui.textAnswers = {missing};
        ui.answers = {yes};
        TPDFPrinterSetupForm dialog;
        dialog.b_FolderName->click();
        EXPECT_EQ(std::filesystem::exists(utf16ToUtf8(missing)), yes);
        // A refusal also leaves the choice of target alone; the folder option is selected only
        // when the folder can be used.
        EXPECT_EQ(dialog.rb_Folder->isChecked(), yes);
        ASSERT_FALSE(ui.entries.empty());
        EXPECT_EQ(ui.entries.back().text, u"Wybrany katalog nie istnieje. Czy utworzyć?");
    }
}

} // namespace
} // namespace vimo::print
