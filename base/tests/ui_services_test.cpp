/*
 * Checks the dialog services the program asks through: the batch version, which refuses, and the
 * recorder, which answers from scripts filled in by a test. Creating a RecordingUiServices makes
 * uiServices() lead to it, so the tests call the global function and then read the recorder. Each
 * call takes the next answer from the matching script and adds an entry, in call order. When a
 * script is empty, the answer is the refusing one.
 */
#include "base/program/UiServices.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(UiServicesTest, DefaultExtensionIsAddedOnlyToANameWithoutOne) {
    struct Case {
        std::u16string_view name, ext, expected;
    };
    const Case cases[] = {
        {u"/dane/Kowalski", u"VIMO2016NG", u"/dane/Kowalski.VIMO2016NG"},
        {u"/dane/Kowalski.txt", u"VIMO2016NG", u"/dane/Kowalski.txt"},
        {u"/dane.d/Kowalski", u"VIMO2016NG", u"/dane.d/Kowalski.VIMO2016NG"},
        {u"/dane/Kowalski", u".ZrDef", u"/dane/Kowalski.ZrDef"},
        {u"/dane/Kowalski", u"", u"/dane/Kowalski"},
        {u"", u"VIMO2016NG", u""},
    };
    for (const Case& c : cases) {
        // Narrowing each character to a byte works for these names because they are plain ASCII.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(WithDefaultExt(c.name, c.ext), c.expected);
    }
}

TEST(UiServicesTest, BatchServicesCancelEveryDialog) {
    StderrUiServices batch;
    FileDialogRequest request;
    request.multiple = true;
    EXPECT_TRUE(batch.openFiles(request).empty());
    EXPECT_FALSE(batch.saveFile(request));
    EXPECT_FALSE(batch.selectFolder(u"Folder", u"/tmp"));
    // The suggested text x must not come back as if the user had confirmed it.
    EXPECT_FALSE(batch.inputBox(u"Podaj", u"Nazwa", u"x"));
    EXPECT_EQ(batch.questionYesNoCancel(u"UWAGA !", u"Zapisać?"), UiServices::Answer::Cancel);
}

TEST(UiServicesTest, RecorderAnswersEachDialogFromItsScript) {
    RecordingUiServices ui;
    // Opening and saving share this script, one inner list for each dialog. Folder choice and text
    // input share textAnswers in the same way.
    ui.fileAnswers = {{u"/a.ZrDef", u"/b.ZrDef"}, {u"/a.ZrDef", u"/b.ZrDef"}, {u"/dane/x"}, {}};
    ui.textAnswers = {u"/folder", std::nullopt, u"Kowalski"};

    FileDialogRequest open;
    open.caption = u"Wybierz";
    open.filter = u"Definicja formularza|*.ZrDef";
    open.multiple = true;
    EXPECT_EQ(uiServices().openFiles(open),
              (std::vector<std::u16string>{u"/a.ZrDef", u"/b.ZrDef"}));
    open.multiple = false;
    // The scripted answer again has two files, but a request for a single file receives only the
    // first.
    EXPECT_EQ(uiServices().openFiles(open), (std::vector<std::u16string>{u"/a.ZrDef"}));
    FileDialogRequest save;
    save.defaultExt = u"VIMO2016NG";
    // The recorder adds the default extension to the scripted name /dane/x.
    EXPECT_EQ(uiServices().saveFile(save), u"/dane/x.VIMO2016NG");
    EXPECT_FALSE(uiServices().saveFile(save)); // an empty answer is Cancel
    EXPECT_FALSE(uiServices().saveFile(save)); // so is a script that has run out
    EXPECT_EQ(uiServices().selectFolder(u"Folder", u"/start"), u"/folder");
    EXPECT_FALSE(uiServices().inputBox(u"Podaj", u"Nazwa", u""));
    EXPECT_EQ(uiServices().inputBox(u"Podaj", u"Nazwa", u""), u"Kowalski");

    // Five file dialogs, one folder choice and two text inputs make eight: cancelled dialogs are
    // recorded too.
    ASSERT_EQ(ui.entries.size(), 8u);
    EXPECT_EQ(ui.entries[0].kind, RecordingUiServices::Kind::OpenFiles);
    EXPECT_EQ(ui.entries[0].text, u"Definicja formularza|*.ZrDef");
    EXPECT_EQ(ui.entries[2].kind, RecordingUiServices::Kind::SaveFile);
    EXPECT_EQ(ui.entries[5].kind, RecordingUiServices::Kind::SelectFolder);
    // For a folder choice the entry's text is the starting folder, whereas for a file dialog it is
    // the filter.
    EXPECT_EQ(ui.entries[5].text, u"/start");
    EXPECT_EQ(ui.entries[7].kind, RecordingUiServices::Kind::InputBox);
    EXPECT_EQ(ui.fileRequests.size(), 5u);
}

TEST(UiServicesTest, RecorderAnswersYesNoCancelQuestionsFromTheirOwnScript) {
    RecordingUiServices ui;
    ui.answers = {true};
    ui.choices = {UiServices::Answer::No, UiServices::Answer::Yes};
    EXPECT_EQ(uiServices().questionYesNoCancel(u"UWAGA !", u"a"), UiServices::Answer::No);
    // This question takes its reply from answers and leaves choices alone, so question c still
    // gets the second choice, Yes. Question d finds choices empty and gets Cancel.
    EXPECT_TRUE(uiServices().question(u"UWAGA !", u"b"));
    EXPECT_EQ(uiServices().questionYesNoCancel(u"UWAGA !", u"c"), UiServices::Answer::Yes);
    EXPECT_EQ(uiServices().questionYesNoCancel(u"UWAGA !", u"d"), UiServices::Answer::Cancel);
    ASSERT_EQ(ui.entries.size(), 4u);
    EXPECT_TRUE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[3].kind, RecordingUiServices::Kind::Question);
    EXPECT_EQ(ui.entries[3].text, u"d");
}

TEST(UiServicesTest, RecorderKeepsHowEachQuestionWasAskedAndAnswersWithItsButtons) {
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    using Icon = UiServices::Icon;
    RecordingUiServices ui;
    // The three values serve questions a, b and c. Question d has three buttons and takes its
    // answer from choices, which leaves both scripts empty for e, f and g.
    ui.answers = {false, false, true};
    ui.choices = {Answer::No};
    // A refusal is No where the question has No, else Cancel.
    EXPECT_EQ(uiServices().ask({u"Pytanie?", u"a", Buttons::YesNo, Answer::No, Icon::Question}),
              Answer::No);
    EXPECT_EQ(uiServices().ask({u"UWAGA!", u"b", Buttons::OkCancel, Answer::Yes, Icon::Warning}),
              Answer::Cancel);
    // A true answer is reported as Yes, also where the button is OK.
    EXPECT_EQ(uiServices().ask({u"UWAGA!", u"c", Buttons::YesNo, Answer::Yes, Icon::Information}),
              Answer::Yes);
    EXPECT_EQ(uiServices().ask({u"UWAGA !", u"d", Buttons::YesNoCancel, Answer::No}), Answer::No);
    // Scripts run out: the escape answer.
    EXPECT_EQ(uiServices().ask({u"UWAGA!", u"e", Buttons::YesNo}), Answer::No);
    EXPECT_FALSE(uiServices().questionYesNo(u"UWAGA!", u"f"));
    EXPECT_FALSE(uiServices().question(u"UWAGA!", u"g"));

    struct Seen {
        Buttons buttons;
        Answer defaultAnswer;
        Icon icon;
    };
    // The last three rows show values the calls left out: ask defaults to Yes with the question
    // icon, questionYesNo to Yes with the warning icon, and question to OK and Cancel with Cancel
    // as default.
    const Seen seen[] = {
        {Buttons::YesNo, Answer::No, Icon::Question},
        {Buttons::OkCancel, Answer::Yes, Icon::Warning},
        {Buttons::YesNo, Answer::Yes, Icon::Information},
        {Buttons::YesNoCancel, Answer::No, Icon::Question},
        {Buttons::YesNo, Answer::Yes, Icon::Question},
        {Buttons::YesNo, Answer::Yes, Icon::Warning},
        {Buttons::OkCancel, Answer::Cancel, Icon::Question},
    };
    // Has to stop the test on a mismatch, because the loop indexes entries by the length of seen.
    ASSERT_EQ(ui.entries.size(), std::size(seen));
    for (size_t i = 0; i < std::size(seen); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.entries[i].kind, RecordingUiServices::Kind::Question);
        EXPECT_EQ(ui.entries[i].buttons, seen[i].buttons);
        EXPECT_EQ(ui.entries[i].defaultAnswer, seen[i].defaultAnswer);
        EXPECT_EQ(ui.entries[i].icon, seen[i].icon);
    }
}

TEST(UiServicesTest, ServicesWithoutTheirOwnAskAnswerThroughTheirQuestions) {
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    // Answers every OK/Cancel question with OK.
    class AlwaysOk : public StderrUiServices {
    public:
        // Only this method is replaced; the test shows which kinds of ask reach it.
        bool question(std::u16string_view, std::u16string_view) override { return true; }
    };
    AlwaysOk ok;
    EXPECT_EQ(ok.ask({u"UWAGA!", u"a", Buttons::OkCancel, Answer::Cancel}), Answer::Yes);
    // A Yes/No question ends up in the overridden method too, and the default No doesn't matter.
    EXPECT_EQ(ok.ask({u"UWAGA!", u"b", Buttons::YesNo, Answer::No}), Answer::Yes);
    // Three buttons can't be answered by a bool, so this kind doesn't go through question and
    // keeps the batch answer, Cancel.
    EXPECT_EQ(ok.ask({u"UWAGA!", u"c", Buttons::YesNoCancel, Answer::No}), Answer::Cancel);
    StderrUiServices batch;
    // The batch services refuse even when Yes is the default button: No where the question has it,
    // otherwise Cancel.
    EXPECT_EQ(batch.ask({u"UWAGA!", u"d", Buttons::YesNo, Answer::Yes}), Answer::No);
    EXPECT_EQ(batch.ask({u"UWAGA!", u"e", Buttons::OkCancel, Answer::Yes}), Answer::Cancel);
}

TEST(UiServicesTest, RecorderKeepsTheIconOfEveryMessage) {
    using Icon = UiServices::Icon;
    RecordingUiServices ui;
    // No icon is given here, so the entry must hold Information, the first value in seen.
    uiServices().message(u"Informacja", u"Import został zakończony!");
    uiServices().message(u"UWAGA!", u"Formularz jest tylko do odczytu.", Icon::Error);
    uiServices().message(u"UWAGA!", u"Dokumenty nie mogą zostać wczytane", Icon::Warning);
    // Calling the recorder directly records the message in the same list as a call through
    // uiServices().
    ui.message(u"Informacja", u"bez ikony");
    const Icon seen[] = {Icon::Information, Icon::Error, Icon::Warning, Icon::Information};
    ASSERT_EQ(ui.entries.size(), std::size(seen));
    for (size_t i = 0; i < std::size(seen); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.entries[i].kind, RecordingUiServices::Kind::Message);
        // This flag separates messages from questions, which are kept in the same list.
        EXPECT_FALSE(ui.entries[i].question);
        EXPECT_EQ(ui.entries[i].icon, seen[i]);
    }
}
