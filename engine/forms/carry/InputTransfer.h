#pragma once

// The nodes of a person's transfer container: the carrying of amounts and answers of the
// person's information returns into the returns, and the three splits of contributions and
// deductions between the returns. They hold no state: every run withdraws the items it added
// before and adds them again from the forms as they are now. Where persons hold no container
// (the previous year's set), one node of the set runs the same four steps for each person.

#include "engine/core/CheckRunRecord.h"
#include "engine/core/FormNode.h"

namespace vimo {

class TPodatnik;

// Withdraws the items a transfer node added to sum lists in its last run (calculation pass
// only).
void WycofajPrzeniesione(TFormNode* ANode);
// Withdraws as above and answers the node's person (nullptr outside a person).
TPodatnik* PoczatekPrzeniesienia(TFormNode* ANode);

// The four steps of one person, run by ANode (the node whose items they add): the carrying of
// amounts and answers, and the splits of social-insurance contributions, of deductions from
// income and of health contributions.
void PrzeniesDane(TFormNode* ANode, TPodatnik* P);
void PodzielSkladkiZus(TFormNode* ANode, TPodatnik* P);
void PodzielOdliczenia(TFormNode* ANode, TPodatnik* P);
void PodzielSkladkiZdrowotne(TFormNode* ANode, TPodatnik* P);

class TPrzenoszenieDanych : public TFormNode {
    VIMO_CLASS_NAME(TPrzenoszenieDanych)
    using TFormNode::TFormNode;
    // Also checks, in the check pass, that the person's PIT-11 forms agree (messages on the
    // set).
    void DoCalculate() override;

private:
    void Carry();
    // The check pass runs this node again for every carried field it checks: the later runs
    // of a pass put back the messages of its first one.
    TCheckRunRecord FCheckRun;
};

class TPrzenSkladkiZus : public TFormNode {
    VIMO_CLASS_NAME(TPrzenSkladkiZus)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

class TPrzenOdlicz : public TFormNode {
    VIMO_CLASS_NAME(TPrzenOdlicz)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

class TPrzenSkladkiZdrow : public TFormNode {
    VIMO_CLASS_NAME(TPrzenSkladkiZdrow)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

// The one transfer node of a set whose persons hold no container: the four steps for the
// taxpayer, then for the spouse.
class TPrzenoszenieDanychZestawu : public TFormNode {
    VIMO_CLASS_NAME(TPrzenoszenieDanychZestawu)
    using TFormNode::TFormNode;
    void DoCalculate() override;

private:
    void Carry();
    TCheckRunRecord FCheckRun;
};

// Puts the transfer nodes and the choice synchronisers into the persons and sets created from
// now on, and lets the core sum the amounts of the information returns.
void RejestrujPrzenoszenieDanych();

} // namespace vimo
