#pragma once

// The first choice of a new PIT-36/PIT-37 return, made while the return is built.
//
// The switch of the PIT-36-only and PIT-37-only parts reads each part's state before it switches
// it, and those reads bring every part of a new return up to date: the whole chain of the tax
// computation runs once before the return is made stale again. What that run leaves behind is
// read before the first calculation: the fields it wrote are result fields written by the
// calculation (a host types only into the others, and the joining and splitting of returns copy
// only those), and the tax fields hold 0 instead of nothing (a return saved before it is
// calculated writes them). The rules that word captions run in those reads too (the advance of
// each income row follows the kind of return), and a read ends a short lock that outlived its
// place: a host and the form generator read the captions before anything is calculated.
//
// A new return is a function of its class, its person, the kind of settlement of its set and
// whether it leaves its PIT-36-only parts for later: the first return of each in a thread runs
// the chain and records those marks as paths of child indexes; later ones switch their parts by
// state alone and take the recorded marks: the captions worded, and the nodes whose short lock
// ended read again. Any other change the reads make (a stored value, a message, a lock, a text)
// leaves the record unusable, and every later return of that kind runs the chain.

#include <cstddef>
#include <functional>

namespace vimo {

class TFormNode;
class TPITSkala;

namespace build_marks {

// Makes the first choice AChoose of AForm, a return whose children were just made.
void ChooseWhileBuilt(TPITSkala* AForm, const std::function<void()>& AChoose);

// Makes the creator's choice AChoose of AForm right after the return was built, before anything
// else reached it (a host asking for a new return of one kind): the same as the first choice,
// with marks of its own for each kind asked (APit37: PIT-37, otherwise PIT-36).
void ChooseRightAfterBuilt(TPITSkala* AForm, bool APit37, const std::function<void()>& AChoose);

// While one lives, the next new return built on this thread has its creator's choice made through
// ChooseRightAfterBuilt right after it is built: the first choice then leaves out of its marks
// what the creator's choice would undo at once (see BuildMarks.cpp).
class TCreatorChoosesNext {
public:
    TCreatorChoosesNext() noexcept;
    ~TCreatorChoosesNext();
    TCreatorChoosesNext(const TCreatorChoosesNext&) = delete;
    TCreatorChoosesNext& operator=(const TCreatorChoosesNext&) = delete;

private:
    bool FOuter;
};

// True while a choice of AForm made as above switches its parts by state alone.
bool SwitchesByState(const TPITSkala* AForm) noexcept;

// Switches ANode (if any) on or off as a part of AForm's switch: by state alone while
// SwitchesByState(AForm), otherwise after its state is brought up to date by a read.
void SwitchPart(const TPITSkala* AForm, TFormNode* ANode, bool AValue);

// Drops the marks recorded in this thread: the next new return of each kind runs the chain.
void ForgetBuildMarks() noexcept;
// How many kinds of return this thread has usable marks of.
size_t UsableBuildMarks() noexcept;

} // namespace build_marks
} // namespace vimo
