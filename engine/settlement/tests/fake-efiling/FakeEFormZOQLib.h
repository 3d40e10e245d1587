#pragma once

// The control exports of the fake e-filing library the sender's tests load in place of the
// maker's: what the test sets up before a hand-over and what the fake saw during it.

#include <cstdint>

extern "C" {
// Resets what was recorded and sets the answers: the result text of every form, the form ID
// reported through the sender's OnSaveData during the wizard (null: none), the wizard's answer.
void FakeEForm_Setup(const char16_t* AResult, const char16_t* AReportFormID, uint16_t AWizard);
// The last hand-over text (a new BSTR).
char16_t* FakeEForm_Data();
// The number of definitions handed over, and the name and text of one (new BSTRs).
int32_t FakeEForm_DIGXCount();
char16_t* FakeEForm_DIGXName(int32_t AIndex);
char16_t* FakeEForm_DIGXText(int32_t AIndex);
// The number of callbacks the library still holds, and how many it held while the wizard ran.
int32_t FakeEForm_HeldCallbacks();
int32_t FakeEForm_CallbacksInWizard();
// How many library objects are alive.
int32_t FakeEForm_LiveObjects();
}
