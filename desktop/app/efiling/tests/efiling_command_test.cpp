// "Zeznania do Urzędu" over a stand-in window and sender: the checks before anything is sent,
// the order and numbering of the forms handed over, and the results coming back.

#include "base/program/UiServices.h"
#include "desktop/app/efiling/EFilingCommand.h"
#include "desktop/app/efiling/tests/EFilingFakes.h"

#include <gtest/gtest.h>

namespace vimo::app {
namespace {

using test::TFakeSender;
using test::TFakeWindow;

// The members are destroyed in reverse order, so the window outlives the sender. The destructor
// therefore clears window.sender first; otherwise the window would still hold a pointer to a
// sender that is already gone. The ui member is handed to nothing here, yet the tests read the
// command's questions from it, so it has to exist before Run is called.
struct Fixture {
    TFakeWindow window;
    TFakeSender sender{window};
    TEFilingCommand command{window};
    RecordingUiServices ui;
    Fixture() { window.sender = ComPtr<efiling::ICustomSendToEDeklaracje>(&sender); }
    ~Fixture() { window.sender = nullptr; }

    // Keeps the order of the handover, so a test can compare sequence and content in one step.
    std::vector<std::u16string> HandedOverIds() const {
        std::vector<std::u16string> ids;
        for (const auto& h : sender.handedOver)
            ids.push_back(h.id);
        return ids;
    }
};

// Padding lets a plain text comparison sort by number: PITZG_10 would come before PITZG_5, but
// PITZG_005 comes before PITZG_010. Each run of digits is padded separately, as in PIT36_23,
// letters after a run stay, and a run already longer than three digits, as in A1234, is not cut.
TEST(AliasSortKey, PadsEveryRunOfDigitsToThree) {
    const struct {
        const char16_t* alias;
        const char16_t* key;
    } cases[] = {
        {u"PITZG_5B", u"PITZG_005B"}, {u"PITZG_10", u"PITZG_010"}, {u"PIT36_23", u"PIT036_023"},
        {u"A1234", u"A1234"},         {u"PITD", u"PITD"},          {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeAliasSortKey(c.alias), c.key);
}

// Each row holds the smallest number of annexes that triggers the question: three for PIT/M, two
// for SSE-R and two for PIT-28/A. Each row runs once with a refusal and once with consent.
TEST(EFilingCommand, TooManyAnnexesAskBeforeAnythingIsSent) {
    const struct {
        const char16_t* main;
        const char16_t* annex;
        int count;
        const char16_t* messageStart;
    } cases[] = {
        {u"PIT36_23", u"PITM_7A", 3,
         u"UWAGA ! Do zeznania PIT-36 załączono więcej niż 2 załączniki PIT/M. Obecnie system "
         u"e-Deklaracji Min.Fin. nie przyjmuje więcej niż 2 załączniki PIT/M! Wysłanie zeznania "
         u"nie może być poprawie zrealizowane!"},
        {u"PIT36_23", u"SSER_5", 2, u"UWAGA ! Do zeznania PIT-36 załączono dwie deklaracje SSE-R."},
        {u"P28_19A", u"P28A_16A", 2, u"UWAGA ! Do zeznania PIT-28 załączono więcej niż jeden"},
    };
    for (const auto& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::to_string(ok));
            Fixture f;
            f.window.Add(u"M", c.main, c.main);
            // For a count of 3 this adds the documents A0, A1 and A2 with the aliases PITM_7A_1 to
            // PITM_7A_3, all under the main return M.
            for (int i = 0; i < c.count; ++i)
                f.window.Add(u"A" + std::u16string(1, char16_t(u'0' + i)), c.annex,
                             c.annex + std::u16string(u"_") + char16_t(u'1' + i), u"M");
            // One prepared answer is enough, because exactly one question is expected below.
            f.ui.answers = {ok};
            f.command.Run();
            // A fatal check, since the next lines read entries[0].
            ASSERT_EQ(f.ui.entries.size(), 1u);
            EXPECT_EQ(f.ui.entries[0].caption, u"Wysyłanie zeznań do systemu e-Deklaracje.");
            EXPECT_TRUE(f.ui.entries[0].text.starts_with(c.messageStart));
            // A refusal ends the command before the sender is even requested; consent hands over
            // the main return and all its annexes, four forms in the PIT/M row.
            EXPECT_EQ(f.window.senderRequests, ok ? 1 : 0);
            EXPECT_EQ(f.sender.handedOver.size(), ok ? size_t(c.count + 1) : 0u);
        }
    }
    // At the limit nothing is asked.
    Fixture f;
    f.window.Add(u"M", u"PIT36_23", u"PIT36_23");
    // Two PIT/M annexes are still allowed, so all three forms go out without a question.
    f.window.Add(u"A", u"PITM_7A", u"PITM_7A", u"M");
    f.window.Add(u"B", u"PITM_7A", u"PITM_7A_1", u"M");
    f.command.Run();
    EXPECT_TRUE(f.ui.entries.empty());
    EXPECT_EQ(f.sender.handedOver.size(), 3u);
}

// Three failing documents carry only two different texts. Yes returns to the forms and nothing is
// requested; No carries on to the sender in spite of the errors.
TEST(EFilingCommand, ErrorsOfTheChecksAreListedAndYesGoesBackToThem) {
    for (const bool goBack : {true, false}) {
        Fixture f;
        f.window.Add(u"M", u"PIT37_23", u"PIT37_23").error =
            u"W formularzu \"PIT-37\" wykryto błędy";
        f.window.Add(u"N", u"PIT38_11A", u"PIT38_11A").error =
            u"W formularzu \"PIT-38\" wykryto błędy";
        f.window.Add(u"O", u"PIT28_19A", u"PIT28_19A").error =
            u"W formularzu \"PIT-37\" wykryto błędy"; // the same text is listed once
        f.ui.answers = {goBack};
        f.command.Run();
        ASSERT_FALSE(f.ui.entries.empty());
        EXPECT_EQ(f.ui.entries[0].caption, u"UWAGA!");
        // Items after the first begin in lower case and end the line before them with a comma, and
        // the last one ends with a full stop. The repeated PIT-37 text leaves two items from three
        // errors.
        EXPECT_EQ(f.ui.entries[0].text,
                  u"UWAGA!\n\n- W formularzu \"PIT-37\" wykryto błędy,\n- w formularzu \"PIT-38\" "
                  u"wykryto błędy.\n\nAby powrócić i naprawić błędy, naciśnij Tak.");
        EXPECT_EQ(f.window.senderRequests, goBack ? 0 : 1);
    }
}

// A set without a file is asked about even when nothing was modified, a set with a file only when
// it was. In the last row the file is up to date, so the prepared refusal is never used and the
// form is sent.
TEST(EFilingCommand, ASetNotOnDiskIsSavedBeforeTheSenderIsAsked) {
    const struct {
        bool hasFile, modified, answer, saveSucceeds;
        const char16_t* question; // none when nothing is asked
        bool sent;
    } cases[] = {
        {false, false, false, true,
         u"Aby wysłać zeznanie(-a) do Urzędu Skarbowego należy je zapisać.\n\nCzy zapisać "
         u"zeznanie(-a)?",
         false},
        {false, false, true, true, u"Aby wysłać", true},
        // A save that fails or is cancelled in its dialog ends the command.
        {false, false, true, false, u"Aby wysłać", false},
        {true, true, true, true,
         u"W zeznaniu od ostatniego zapisu modyfikowano dane.\n\nCzy zapisać zmienione dane?",
         true},
        {true, true, false, true, u"W zeznaniu", false},
        {true, false, false, true, nullptr, true},
    };
    for (const auto& c : cases) {
        // The row number comes from pointer arithmetic, which works only while c is a reference
        // into the array and not a copy.
        SCOPED_TRACE(std::to_string(&c - cases));
        Fixture f;
        f.window.Add(u"M", u"PIT37_23", u"PIT37_23");
        f.window.hasFileName = c.hasFile;
        f.window.modified = c.modified;
        f.window.saveSucceeds = c.saveSucceeds;
        f.ui.answers = {c.answer};
        f.command.Run();
        if (c.question) {
            ASSERT_EQ(f.ui.entries.size(), 1u);
            EXPECT_EQ(f.ui.entries[0].caption, u"Wysyłanie zeznań");
            EXPECT_TRUE(f.ui.entries[0].text.starts_with(c.question));
            // Enter saves: the sending needs the file, so agreeing is what Enter does.
            EXPECT_EQ(f.ui.entries[0].buttons, UiServices::Buttons::OkCancel);
            EXPECT_EQ(f.ui.entries[0].defaultAnswer, UiServices::Answer::Yes);
            EXPECT_EQ(f.ui.entries[0].icon, UiServices::Icon::Question);
        } else {
            EXPECT_TRUE(f.ui.entries.empty());
        }
        EXPECT_EQ(f.window.senderRequests, c.sent ? 1 : 0);
        EXPECT_EQ(f.sender.handedOver.size(), c.sent ? 1u : 0u);
    }
}

// The window lists M, Z10, N, Z5, X, Q. The annexes move behind their own parent, Z5 goes before
// Z10 because 005 sorts before 010, and X drops out because its formCalculator is false.
TEST(EFilingCommand, AnnexesFollowTheirMainReturnInNumericOrderEachWithItsOwnNumber) {
    Fixture f;
    // A status already stored in the main return travels with it as the extra text; for an annex
    // that place holds the id of its parent, as checked below.
    f.window.Add(u"M", u"PIT36_23", u"PIT36_23").fields[u"eDeklaracje_Status"] = u"Type=1";
    f.window.Add(u"Z10", u"PITZG_5", u"PITZG_10", u"M");
    f.window.Add(u"N", u"PIT38_11A", u"PIT38_11A");
    f.window.Add(u"Z5", u"PITZG_5", u"PITZG_5", u"M");
    f.window.Add(u"X", u"PITO_22", u"PITO_22", u"M").formCalculator = false;
    f.window.Add(u"Q", u"PITZG_5", u"PITZG_5", u"N");
    f.command.Run();
    EXPECT_EQ(f.HandedOverIds(), (std::vector<std::u16string>{u"M", u"Z5", u"Z10", u"N", u"Q"}));
    const auto& main = f.sender.handedOver[0];
    EXPECT_EQ(main.caption, u"Jan Nowak [PIT36_23]");
    EXPECT_EQ(main.extra, u"Type=1");
    EXPECT_EQ(f.sender.handedOver[1].extra, u"M");
    EXPECT_EQ(f.sender.handedOver[1].caption, u"PITZG_5");
    std::vector<uint16_t> tags;
    for (const auto& h : f.sender.handedOver)
        tags.push_back(h.tag);
    // The numbers run on across both returns and do not start again at N.
    EXPECT_EQ(tags, (std::vector<uint16_t>{1, 2, 3, 4, 5}));
    // The callbacks were handed over for the wizard and taken back after it.
    EXPECT_EQ(f.sender.onSave, nullptr);
    // The command is a plain member of the fixture, so a reference kept by the sender would
    // outlive the object it points to.
    EXPECT_EQ(f.command.References(), 0);
    // No result arrived in this run, so only the final save is counted.
    EXPECT_EQ(f.window.saves, 1);
}

// Results come back in the order A, N, M, while the forms were handed over as M, A, N. A result
// matched by position instead of by form would land in the wrong document.
TEST(EFilingCommand, EachFormsResultReachesItsOwnDocument) {
    Fixture f;
    f.window.Add(u"M", u"PIT36_23", u"PIT36_23");
    f.window.Add(u"A", u"PITZG_5", u"PITZG_5", u"M");
    f.window.Add(u"N", u"PIT38_11A", u"PIT38_11A");
    // The first value is the status, the second the reference number. M gets no entry, which
    // stands for an empty status.
    f.sender.results[u"A"] = {u"200", u"NR-ANEKS"};
    f.sender.results[u"N"] = {u"301", u"NR-NIE"};
    // Runs inside Run, the only time the callback is available, so capturing the fixture by
    // reference is enough.
    f.sender.wizard = [&](TFakeSender& s) {
        // A failure here leaves only this lambda; Run goes on and the checks after it still
        // execute.
        ASSERT_NE(s.onSave, nullptr);
        for (const char16_t* id : {u"A", u"N", u"M"})
            s.onSave->OnSaveData(&s, f.window.FormOf(id),
                                 BstrHolder(u"wynik " + std::u16string(id)).get());
    };
    f.command.Run();
    EXPECT_EQ(f.window.Doc(u"A").referenceNumber, u"NR-ANEKS");
    EXPECT_EQ(f.window.Doc(u"A").fields[u"eDeklaracje_Status"], u"wynik A");
    // Only the status "200" brings a reference number; an empty status leaves the document.
    EXPECT_FALSE(f.window.Doc(u"N").referenceNumber);
    EXPECT_EQ(f.window.Doc(u"N").fields[u"eDeklaracje_Status"], u"wynik N");
    EXPECT_FALSE(f.window.Doc(u"M").referenceNumber);
    // Uses count because reading a missing key with the index operator would create it.
    EXPECT_EQ(f.window.Doc(u"M").fields.count(u"eDeklaracje_Status"), 0u);
    // One save per stored result, and the final one.
    EXPECT_EQ(f.window.saves, 3);
}

// The first block covers a form refused during the handover, where the user may go on; the table
// after it covers an error found once the wizard has ended.
TEST(EFilingCommand, RefusedFormsAndSendingErrorsAreReported) {
    {
        Fixture f;
        f.window.Add(u"M", u"PIT37_23", u"PIT37_23");
        f.window.Add(u"N", u"PIT38_11A", u"PIT38_11A");
        f.sender.acceptForms = false;
        f.sender.error = u"Brak definicji formularza";
        f.ui.answers = {false};
        f.command.Run();
        ASSERT_EQ(f.ui.entries.size(), 1u);
        EXPECT_EQ(f.ui.entries[0].text, u"Brak definicji formularza\n\nCzy kontynować?");
        EXPECT_EQ(f.ui.entries[0].buttons, UiServices::Buttons::YesNo);
        // Enter stops the command, unlike the save question, where Enter agrees.
        EXPECT_EQ(f.ui.entries[0].defaultAnswer, UiServices::Answer::No);
        EXPECT_EQ(f.ui.entries[0].icon, UiServices::Icon::Warning);
        // The refused form is recorded too, so one entry means that N was never tried.
        EXPECT_EQ(f.sender.handedOver.size(), 1u) << "No ends the command";
        EXPECT_EQ(f.window.saves, 0);
    }
    // An error of the sending is shown after the wizard; when the sending library cannot be
    // used at all, the box also says how to file the return instead.
    const std::u16string instead = u"\n\nZeznań nie wysłano. Wydrukuj je i złóż w urzędzie "
                                   u"skarbowym na papierze (osobiście lub pocztą) albo wyślij "
                                   u"je w inny sposób.";
    // Codes 1 and 2 add the advice on filing the return another way; with code 11 the box shows
    // the error text alone.
    const struct {
        int32_t code;
        std::u16string_view error;
        bool filedElsewhere;
    } cases[] = {
        {1, u"Nie znaleziono modułu wysyłania do systemu E-Deklaracje: libeFormZOQLib.so", true},
        {2, u"Nie znaleziono interfejsu wysyłki do systemu E-Deklaracje.", true},
        {11, u"Brak definicji wysyłki do e-Deklaracji dla symbolu: PIT37_23", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Fixture f;
        f.window.Add(u"M", u"PIT37_23", u"PIT37_23");
        f.sender.error = std::u16string(c.error);
        f.sender.errorCode = c.code;
        f.command.Run();
        ASSERT_EQ(f.ui.entries.size(), 1u);
        EXPECT_EQ(f.ui.entries[0].caption, u"Wystąpił błąd!");
        EXPECT_EQ(f.ui.entries[0].icon, UiServices::Icon::Error);
        EXPECT_EQ(f.ui.entries[0].text,
                  std::u16string(c.error) + (c.filedElsewhere ? instead : u""));
    }
}

// A missing sender ends the command silently, without the final save. With no documents it stops
// one step earlier, before the request for a sender.
TEST(EFilingCommand, WithoutASenderNothingIsSaidOrSent) {
    Fixture f;
    f.window.Add(u"M", u"PIT37_23", u"PIT37_23");
    f.window.sender = nullptr;
    f.command.Run();
    EXPECT_TRUE(f.ui.entries.empty());
    EXPECT_EQ(f.window.saves, 0);
    // Without any main document not even the sender is asked for.
    Fixture empty;
    empty.command.Run();
    EXPECT_EQ(empty.window.senderRequests, 0);
}

TEST(EFilingCommand, OnlyAnAcceptedReceiptIsPrintedAndTheChosenAmountIsReturned) {
    Fixture f;
    std::vector<std::u16string> printed;
    // Joining both texts with a bar shows in one string that they arrive complete and in the right
    // order.
    f.command.OnPrintReceipt = [&](std::u16string_view xml, std::u16string_view upo) {
        printed.push_back(std::u16string(xml) + u"|" + std::u16string(upo));
    };
    using namespace std::literals;
    const BstrHolder xml(u"<x/>"sv), upo(u"<upo/>"sv);
    // Status 301 comes first, so the single entry expected below can only stem from the 200 call.
    f.command.UPOPrint(0, BstrHolder(u"301"sv).get(), xml.get(), upo.get());
    f.command.UPOPrint(0, BstrHolder(u"200"sv).get(), xml.get(), upo.get());
    EXPECT_EQ(printed, std::vector<std::u16string>{u"<x/>|<upo/>"});

    int64_t amount = -1;
    // Without a handler the output is left untouched, so the caller has to set its own starting
    // value, here -1.
    f.command.GetKwota(0, &amount);
    EXPECT_EQ(amount, -1) << "no amount page, no amount";
    f.command.OnChooseAmount = [] { return std::optional<int64_t>(1'234'500); };
    f.command.GetKwota(0, &amount);
    EXPECT_EQ(amount, 1'234'500);
}

} // namespace
} // namespace vimo::app
