/*
 * Lets a host and the engine exchange tax forms across a library boundary through abstract
 * interfaces, byte-wide enumerations, plain structs and fixed identifiers, with small inline
 * helpers for taking over arrays. A host starts from a return set, asks it for a form by kind and
 * person, and goes on to the form's items, whose values it reads or writes in typed or text form.
 * Arrays that leave the engine pass once through takeWordArray or takeItems, which also free them.
 * A derived interface continues the method table of its base, so a method added to a base moves
 * the slots of everything built on it. The form-kind enumeration doubles as the index into three
 * parallel tables of symbols, captions and interface identifiers.
 */
#pragma once

// The data-transfer interfaces through which the desktop program, the previous-year importer
// and the tests drive a set of forms of the calculation engine. Every deliverable that talks to
// the engine declares these interfaces with the same identifiers and the same method order:
// the order of the virtual methods is the binary contract, so methods may only be appended to
// an interface that nobody else extends.
//
// Binding: Boolean and 1-byte enumerations are uint8_t wide, Word is uint16_t, Integer is
// int32_t, Currency is int64_t scaled by 10,000, Double/TDateTime are double, Extended is
// long double. A WideString argument is a caller-owned BSTR (null = empty); a WideString
// result is a new BSTR the caller frees; an interface result is already referenced.

#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/Interface.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// The interface unit has its own TErrorWeight and TRoundType beside the engine's, so it lives in
// a namespace of its own.
namespace vimo::dti {

// ---- enumerations (one byte each) ----------------------------------------------------------

// The four-level weight of a message as the host sees it.
enum TErrorWeight : uint8_t { err_Info, err_Low, err_Mid, err_High };

// Who produced an item's value.
enum TDataTransferValueState : uint8_t { vs_undefined, vs_user, vs_default };

// The person a form or item belongs to.
enum TKogoDane_transfer : uint8_t { kdtUndef, kdtPod, kdtMal };

// The numbers are spelled out because DataType sends them as a bare byte. A new type takes the
// next free number, 7; renumbering the present ones would make a host built earlier take one type
// for another.
enum TDataTransferType : uint8_t {
    dtt_Text = 0,
    dtt_Integer = 1,
    dtt_Float = 2,
    dtt_Currency = 3,
    dtt_DateTime = 4,
    dtt_Bits = 5,
    dtt_Bool = 6
};

// GetRoundType of the float and currency items answers with this. Zero is rtNone, so a zeroed byte
// reads as no rounding.
enum TRoundType : uint8_t { rtNone, rtNearest, rtUp, rtDown };

// The uint8_t base gives these enumerations their width. Without it the compiler may pick a wider
// integer, and these assertions stop the build before a return value or argument changes size on
// one side of the boundary only.
static_assert(sizeof(TErrorWeight) == 1);
static_assert(sizeof(TDataTransferValueState) == 1);
static_assert(sizeof(TKogoDane_transfer) == 1);
static_assert(sizeof(TDataTransferType) == 1);
static_assert(sizeof(TRoundType) == 1);

// ---- value types ---------------------------------------------------------------------------

// A set of 0..255 laid out as 32 bytes, member b in bit b % 8 of byte b / 8.
struct TSetOfByte {
    // Zero-filled, so a new set is empty. Member 0 is the lowest bit of bytes[0] and member 255
    // the highest bit of bytes[31].
    uint8_t bytes[32] = {};

    bool contains(int b) const noexcept {
        // The range tests come first and short-circuit, so an index outside 0..255 answers false
        // without touching the array. For b = 10 the byte is 10 / 8 = 1 and the bit 10 % 8 = 2, so
        // bytes[1] is shifted right by 2 and its lowest bit is the answer.
        return b >= 0 && b < 256 && (bytes[b / 8] >> (b % 8)) & 1u;
    }
    void include(int b) noexcept {
        // A number outside 0..255 is ignored without a report, so call contains afterwards if it
        // matters. On an empty set include(10) turns bytes[1] from 0x00 into 0x04; including it
        // again changes nothing. The arithmetic runs in unsigned int, hence the cast back to one
        // byte.
        if (b >= 0 && b < 256)
            bytes[b / 8] = static_cast<uint8_t>(bytes[b / 8] | (1u << (b % 8)));
    }
    void exclude(int b) noexcept {
        // The inverted mask has ones in the high bits of an unsigned int too, and the cast drops
        // them. With bytes[1] = 0x0C, exclude(10) keeps 0x0C & 0xFB = 0x08, so member 11 stays.
        // Excluding an absent member has no effect.
        if (b >= 0 && b < 256)
            bytes[b / 8] = static_cast<uint8_t>(bytes[b / 8] & ~(1u << (b % 8)));
    }
    // Compares the 32 bytes one by one. Each member has exactly one bit, so two sets are equal
    // exactly when they hold the same numbers, whatever the order of the include calls.
    friend bool operator==(const TSetOfByte&, const TSetOfByte&) = default;
};
// 256 members at 8 to a byte make 32 bytes. The set crosses the boundary by value in GetAsBits, so
// an extra field or padding would break the callers' layout.
static_assert(sizeof(TSetOfByte) == 32);

// A Word array handed to the host: allocated with malloc by the engine, freed by the receiver
// with std::free (freeWordArray). Count 0 may come with a null pointer.
struct TWordDynArray {
    // The null default together with count 0 is a valid empty array, which takeWordArray accepts.
    uint16_t* data = nullptr;
    // Counts elements, not bytes: 3 means three 16-bit numbers, 6 bytes of data. It must not be
    // negative when data is set, because takeWordArray uses it as the distance to the end of the
    // range.
    int32_t count = 0;
};

// Copies the numbers into a vector and frees the engine's block. The struct is passed by value, so
// the caller's own copy still holds the old pointer afterwards; using it or passing it here a
// second time would touch freed memory.
inline std::vector<uint16_t> takeWordArray(TWordDynArray a) {
    // A null pointer forces the length to 0 whatever count says, which keeps the range empty and
    // the pointer arithmetic defined. With data set and count 3 the range runs from data to data +
    // 3.
    std::vector<uint16_t> r(a.data, a.data + (a.data ? a.count : 0));
    // The copy is finished before the block goes. A null pointer needs no test, since std::free
    // does nothing with it. The block came from malloc, so delete[] would be wrong here, and both
    // sides need the same C runtime heap.
    std::free(a.data);
    return r;
}

// Items and forms hand out each other (GetMainForm one way, FindItem the other), so neither
// definition can come first without these forward declarations.
struct IDataTransferItem;
struct IDataTransferForm;
struct IDataTransferBits;

// An array of referenced item interfaces handed to the host: the array is allocated with
// malloc; the receiver releases every item and frees the array (takeItems does both).
struct TDataTransferItems {
    // Two levels of ownership: the block itself, and one reference behind each pointer in it.
    // Freeing the block alone would leave the items referenced for good.
    IDataTransferItem** items = nullptr;
    int32_t count = 0;
};

// COM's answer for an interface identifier text that does not parse.
inline constexpr HRESULT CO_E_IIDSTRING = static_cast<HRESULT>(0x800401F4u);

// ---- interface identifiers -----------------------------------------------------------------

inline const TGUID IID_IKuvoLibInterface = parseGuid("{B61377B6-1AA3-4AAE-8FB6-F57E2718D28C}");
// An inline variable is one object for the whole linked binary even when many source files include
// this header. That gives each identifier a single address there, which the table VimoInterfaceIDs
// relies on when it stores pointers instead of copies.
inline const TGUID IID_IKuvoLibInterfaceEvents =
    parseGuid("{DE523CF6-BAD8-4894-875C-6669A91042DD}");
inline const TGUID IID_IDataTransferItem = parseGuid("{A869DFA3-EAB2-4122-9DEB-A2D590565E96}");
inline const TGUID IID_IDataTransferString = parseGuid("{4C03DFEC-778E-48F5-B6B2-6645A85DD3FC}");
inline const TGUID IID_IDataTransferInt = parseGuid("{DC2C941B-4C1C-4E4A-806D-25CAE5D4C085}");
inline const TGUID IID_IDataTransferFloat = parseGuid("{FB01C807-2686-4B6A-9261-3DE40AC5AB38}");
inline const TGUID IID_IDataTransferCurr = parseGuid("{9F0A3E83-3186-4DC7-A950-60CAB8D10532}");
inline const TGUID IID_IDataTransferDate = parseGuid("{A3BE2FF5-8471-4FF9-9530-169DCFF43EB1}");
inline const TGUID IID_IDataTransferBits = parseGuid("{38FEEE45-871C-42BA-8477-D6494BDE0348}");
inline const TGUID IID_IDataTransferBool = parseGuid("{35ADF6BA-A0C9-41FD-82B0-AD23C69124D2}");
// Differs from IID_IDataTransferForm_ further down by the trailing underscore alone. That one
// names the derived interface with IPIT, so mixing them up yields a pointer whose method table is
// one entry shorter than the caller expects, or the reverse.
inline const TGUID IID_IDataTransferForm = parseGuid("{6F204C56-A67C-42C6-9558-D763977C4A45}");
inline const TGUID IID_ICustomDataTransferSet = parseGuid("{9F0DEE25-5BE4-4CB9-AAA7-07041FB29C09}");
inline const TGUID IID_IDataTransferSumator = parseGuid("{F580064D-19B3-4382-8BBC-5C23E78C09FF}");
inline const TGUID IID_IDataTransferSumatorItem =
    parseGuid("{253F7D0A-7FBC-4B76-BB3C-54FF5847AFD0}");

// ---- interfaces ----------------------------------------------------------------------------

struct IKuvoLibInterface;

// The sink told when an object's destruction begins.
struct IKuvoLibInterfaceEvents : IInterface {
    // The sender is already on its way out when this arrives. A reference taken here cannot keep
    // it alive, so the sink should use the pointer during the call and then forget it.
    virtual void OnDestroy(IKuvoLibInterface* sender) = 0;
};

// The sink is a single slot with a setter and a getter, not a list. A host that wants to add its
// own sink reads the present one with GetEvents first, because SetEvents names one receiver.
struct IKuvoLibInterface : IInterface {
    virtual void SetEvents(IKuvoLibInterfaceEvents* value) = 0;
    virtual IKuvoLibInterfaceEvents* GetEvents() = 0;
};

// One message as the host reads it (no interface identifier).
struct IDataTransferError : IInterface {
    // The text is a BSTR that belongs to the caller, so reading it in a loop means freeing it on
    // each pass.
    virtual BSTR GetText() = 0;
    virtual TErrorWeight GetWeight() = 0;
};

// The root shared by items and forms (no interface identifier).
struct IDataTransfer : IInterface {
    // These five methods sit in front of both the item and the form methods. The numbers in the
    // trailing comments below restart at 1 after them: GetAsText, marked 1, is the sixth entry
    // after those of IInterface. A sixth method here would shift both families at once.
    virtual void SetTag(uint16_t value) = 0;
    virtual uint16_t GetTag() = 0;
    // iid is the usual "{8-4-4-4-12}" text; CO_E_IIDSTRING when it does not parse.
    virtual HRESULT QueryInterfaceStr(const char16_t* iid, void** obj) = 0;
    // Bounds the index of GetError. Read it again after changing values rather than keeping it,
    // since the interface makes no promise that the number stays the same.
    virtual int32_t ErrorCount() = 0;
    virtual IDataTransferError* GetError(int32_t index) = 0;
};

// Both description and value travel as text, so a number placed here is formatted by the writer
// and parsed by the reader.
struct IDataTransferSumatorItem : IInterface {
    virtual void SetDescription(const char16_t* value) = 0;
    virtual BSTR GetDescription() = 0;
    virtual void SetValue(const char16_t* value) = 0;
    virtual BSTR GetValue() = 0;
    virtual void SetCalculated(uint8_t value) = 0;
    virtual uint8_t GetCalculated() = 0;
};

// Reached through IDataTransferItem::GetSumator. Clear and Add take effect through this interface,
// while SaveToItem is a step of its own, so a host that rebuilds the list calls Clear, then Add
// per row, then SaveToItem.
struct IDataTransferSumator : IInterface {
    virtual void Clear() = 0;
    virtual void Add(const char16_t* description, const char16_t* value, uint8_t calculated) = 0;
    virtual int32_t Count() = 0;
    // Null outside 0..Count-1.
    virtual IDataTransferSumatorItem* GetItem(int32_t index) = 0;
    virtual void SaveToItem() = 0;
};

// One item offers its value in several typed pairs, so a host can work with it without first
// asking for a typed interface. The typed interfaces that derive from this one place any methods
// they add after number 52, which is why a method appended here would break them.
struct IDataTransferItem : IDataTransfer {
    virtual BSTR GetAsText() = 0;                                    // 1
    virtual void SetAsText(const char16_t* value) = 0;               // 2
    virtual BSTR GetAsString() = 0;                                  // 3
    virtual void SetAsString(const char16_t* value) = 0;             // 4
    // Every int32_t is a possible number, so the result alone cannot tell an empty item from one
    // that holds 0. Ask GetIsEmpty where the difference matters; the same goes for the float,
    // currency and date getters.
    virtual int32_t GetAsInt() = 0;                                  // 5
    virtual void SetAsInt(int32_t value) = 0;                        // 6
    // The width of long double depends on the compiler: 80-bit extended on some platforms, the
    // same as double on others. Both sides must be built with the same meaning, or the value is
    // passed in a different place.
    virtual long double GetAsFloat() = 0;                            // 7
    virtual void SetAsFloat(long double value) = 0;                  // 8
    // Fixed point with four decimals: 12.34 is carried as 123400. Multiply or divide by 10,000 at
    // the edge and keep sums in the integer form, which avoids the rounding that a double would
    // bring in.
    virtual int64_t GetAsCurr() = 0;                                 // 9
    virtual void SetAsCurr(int64_t value) = 0;                       // 10
    // The whole part counts days from 1899-12-30 and the fraction is the time of day: 2.5 is noon
    // on 1 January 1900.
    virtual double GetAsDate() = 0;                                  // 11
    virtual void SetAsDate(double value) = 0;                        // 12
    // The set is returned by value but taken by constant reference in the setter. A 32-byte result
    // usually comes back through a hidden pointer argument, so a host that declares another return
    // type for this slot would shift the arguments.
    virtual TSetOfByte GetAsBits() = 0;                              // 13
    virtual void SetAsBits(const TSetOfByte& value) = 0;             // 14
    virtual uint8_t GetAsBool() = 0;                                 // 15
    virtual void SetAsBool(uint8_t value) = 0;                       // 16
    virtual uint8_t GetModified() = 0;                               // 17
    // Pairs with SubfieldCount, which bounds the index, and with GetParentItem, which leads the
    // other way. The result carries a reference to release even when it is only looked at in
    // passing.
    virtual IDataTransferItem* GetSubField(int32_t index) = 0;       // 18
    virtual BSTR GetSymbol() = 0;                                    // 19
    virtual BSTR GetUserSymbol() = 0;                                // 20
    virtual uint16_t GetnrPola() = 0;                                // 21
    // The calculation lock and the user's lock have separate setters and getters. Save and restore
    // both when copying an item's state, because reading one does not reveal the other.
    virtual void SetCalcLock(uint8_t value) = 0;                     // 22
    virtual uint8_t GetCalcLock() = 0;                               // 23
    virtual void SetCalcLockByUser(uint8_t value) = 0;               // 24
    virtual uint8_t GetCalcLockByUser() = 0;                         // 25
    virtual void SetImputValue(const char16_t* value) = 0;           // 26
    virtual BSTR GetImputValue() = 0;                                // 27
    virtual void SetNote(const char16_t* value) = 0;                 // 28
    virtual BSTR GetNote() = 0;                                      // 29
    // Seven values stand against seven typed item interfaces. The byte helps a host choose the
    // accessor that fits before it reads, instead of trying one interface identifier after
    // another.
    virtual TDataTransferType DataType() = 0;                        // 30
    virtual TKogoDane_transfer KogoDane() = 0;                       // 31
    virtual BSTR Caption() = 0;                                      // 32
    virtual void ClearModified() = 0;                                // 33
    // Sits at number 34, far from GetSubField at 18. The pair cannot be moved together, since the
    // position of each method is what callers bind to.
    virtual int32_t SubfieldCount() = 0;                             // 34
    virtual IDataTransferItem* GetParentItem() = 0;                  // 35
    virtual uint8_t IsResultField() = 0;                             // 36
    virtual BSTR GetAnalytic() = 0;                                  // 37
    virtual uint8_t GetEnabled() = 0;                                // 38
    virtual IDataTransferSumator* GetSumator() = 0;                  // 39
    virtual BSTR GetSumatorObliczeniowki() = 0;                      // 40
    virtual void SetSumatorObliczeniowki(const char16_t* value) = 0; // 41
    // Emptiness is kept as a property beside the value, so an item can be told apart from one that
    // holds zero or an empty text.
    virtual uint8_t GetIsEmpty() = 0;                                // 42
    virtual void SetIsEmpty(uint8_t value) = 0;                      // 43
    virtual void SetFormattedValue(const char16_t* value) = 0;       // 44
    virtual BSTR GetFormattedValue() = 0;                            // 45
    virtual IDataTransferForm* GetMainForm() = 0;                    // 46
    // Records who supplied the value, apart from the value itself. vs_undefined is 0, which makes
    // a zeroed byte read as no known source.
    virtual void SetValueState(TDataTransferValueState value) = 0;   // 47
    virtual TDataTransferValueState GetValueState() = 0;             // 48
    // Bounds the index of GetAlias, which returns one alias per call as a BSTR the caller frees.
    virtual int32_t AliasCount() = 0;                                // 49
    virtual BSTR GetAlias(int32_t index) = 0;                        // 50
    virtual uint8_t GetIsDuplikat() = 0;                             // 51
    virtual IDataTransferItem* GetSourceItem() = 0;                  // 52
};

// These three add no methods, so their method tables match that of IDataTransferItem. They exist
// as types of their own so that getters such as those of IPodatnik can state what they return, and
// each has its own interface identifier.
struct IDataTransferString : IDataTransferItem {};
struct IDataTransferInt : IDataTransferItem {};
struct IDataTransferDate : IDataTransferItem {};

struct IDataTransferFloat : IDataTransferItem {
    // Follows the 5 methods of IDataTransfer and the 52 of IDataTransferItem, so it is entry 58
    // after those of IInterface.
    virtual double GetDigit() = 0;
    virtual BSTR GetOutputFormat() = 0;
    virtual TRoundType GetRoundType() = 0;
};

// Has the same three extra methods as IDataTransferFloat but is an unrelated type with another
// identifier. A pointer to one must not be cast to the other; go through the item's interface
// query.
struct IDataTransferCurr : IDataTransferItem {
    virtual double GetDigit() = 0;
    virtual BSTR GetOutputFormat() = 0;
    virtual TRoundType GetRoundType() = 0;
};

// Describes the members of a bit set, while the set itself is read with GetAsBits. BitsCount
// bounds the index of the caption, analytic and symbol getters. TSetOfByte holds member numbers up
// to 255, so no bit item can carry more than 256 of them.
struct IDataTransferBits : IDataTransferItem {
    virtual BSTR GetBitsCaption(int32_t index) = 0;
    virtual BSTR GetBitsAnalytic(int32_t index) = 0;
    virtual int32_t BitsCount() = 0;
    virtual BSTR GetBitsUserSymbol(int32_t index) = 0;
};

// Bits and Index belong together: a null set goes with position -1. Test Bits first, since -1 is
// no index for GetBitsCaption and its neighbours. The bit set returned is referenced and has to be
// released like any other interface result.
struct IDataTransferBool : IDataTransferItem {
    // Null when the item belongs to no bit set.
    virtual IDataTransferBits* Bits() = 0;
    // The item's position in its bit set; -1 when it has none.
    virtual int32_t Index() = 0;
};

struct IDataTransferForm : IDataTransfer {
    virtual uint8_t Modified() = 0;                                        // 1
    virtual void ClearModified() = 0;                                      // 2
    virtual uint8_t GetToInitValues() = 0;                                 // 3
    virtual void SetToInitValues(uint8_t value) = 0;                       // 4
    // Walks the items by position, 0 to ItemCount - 1, whereas the Find methods look them up by
    // number, symbol or analytic. A position is not a field number, although both are integers.
    virtual IDataTransferItem* GetItem(int32_t index) = 0;                 // 5
    virtual int32_t ItemCount() = 0;                                       // 6
    // Shares its name with the symbol lookup below, and the argument type picks the slot. A
    // literal 0 fits a uint16_t and a null pointer equally well and does not compile, so cast it
    // to the type that is meant.
    virtual IDataTransferItem* FindItem(uint16_t nrPola) = 0;              // 7
    virtual IDataTransferItem* FindItem(const char16_t* symbol) = 0;       // 8
    virtual IDataTransferItem* FindItemByAnalytic(const char16_t* cn) = 0; // 9
    virtual uint8_t GetCalcEnabled() = 0;                                  // 10
    virtual void SetCalcEnabled(uint8_t value) = 0;                        // 11
    // The numbers are uint16_t, the width FindItem takes, so each can be looked up directly. Pass
    // the result straight to takeWordArray; dropping it loses the block.
    virtual TWordDynArray GetCalcNrPolList() = 0;                          // 12
    virtual void SetAlias(const char16_t* value) = 0;                      // 13
    virtual BSTR GetAlias() = 0;                                           // 14
    // TKogoDane_transfer keeps 0 for kdtUndef, while TKogoDanePIT starts its two persons at 0. A
    // cast between them is off by one: kdtPod is 1 and would turn into kogo_malzonka. Map the
    // values case by case.
    virtual TKogoDane_transfer KogoForm() = 0;                             // 15
    virtual void SetUserCaption(const char16_t* value) = 0;                // 16
    virtual BSTR GetUserCaption() = 0;                                     // 17
    virtual BSTR GetShortCaption() = 0;                                    // 18
    virtual BSTR GetFormSymbol() = 0;                                      // 19
    virtual void SetFormSymbol(const char16_t* value) = 0;                 // 20
    // Forms nest: a child is again an IDataTransferForm with its own children. To visit a whole
    // tree, recurse over 0..ChildFormCount - 1 and release each child after its subtree is done.
    virtual int32_t ChildFormCount() = 0;                                  // 21
    // Null outside 0..ChildFormCount-1.
    virtual IDataTransferForm* GetChildFormIntf(int32_t index) = 0; // 22
    virtual int32_t GetFormIndex() = 0;                             // 23
    virtual BSTR GetUPOData() = 0;                                  // 24
    virtual void SetUPOData(const char16_t* value) = 0;             // 25
    virtual uint8_t IsKorekta() = 0;                                // 26
};

// The engine parameters of a set (no interface identifier).
struct IDataTransferParams : IInterface {
    // Parameters are looked up by symbol and rok together. The result is a plain double with no
    // room for a failure mark, so a caller cannot see from it alone whether the symbol was known.
    virtual double GetDouble(const char16_t* symbol, uint16_t rok) = 0;
    virtual BSTR GetString(const char16_t* symbol, uint16_t rok) = 0;
};

// The set does not derive from IDataTransfer, so it has its own ErrorCount and GetError and no
// tag. Its 17 methods come before those of IDataTransferSet, and one more here would move all 41
// of them.
struct ICustomDataTransferSet : IInterface {
    virtual void Clear() = 0;                                                                  // 1
    virtual uint8_t GetCheckAllErrors() = 0;                                                   // 2
    virtual void SetCheckAllErrors(uint8_t value) = 0;                                         // 3
    virtual int32_t FormCount() = 0;                                                           // 4
    virtual IDataTransferForm* GetForms(int32_t index) = 0;                                    // 5
    // The form pointer stays the caller's reference: removing the form from the set does not
    // replace the caller's own Release.
    virtual void RemoveForm(IDataTransferForm* form, uint8_t onlyTransfer) = 0;                // 6
    virtual int32_t ErrorCount() = 0;                                                          // 7
    virtual IDataTransferError* GetError(int32_t index) = 0;                                   // 8
    virtual void SetinitializingValues(uint8_t value) = 0;                                     // 9
    virtual uint8_t GetinitializingValues() = 0;                                               // 10
    virtual void SetNoRemoveForms(uint8_t value) = 0;                                          // 11
    virtual uint8_t GetNoRemoveForms() = 0;                                                    // 12
    virtual void RemoveFormWithoutDataTransfer() = 0;                                          // 13
    virtual IDataTransferItem* FindItemByItemID(const char16_t* id) = 0;                       // 14
    virtual IDataTransferItem* FindItemByAnalytic(const char16_t* cn) = 0;                     // 15
    // The matches come back through found, as an array to hand to takeItems. Start from a default
    // TDataTransferItems, so that a call which writes nothing still leaves a pair that takeItems
    // turns into an empty vector.
    virtual uint8_t FindAllItemsByAnalytic(const char16_t* cn, TDataTransferItems* found) = 0; // 16
    // Answers with a byte and passes the two texts back through pointers. Set both BSTR variables
    // to null before the call; they can then be freed afterwards in either case, since freeing a
    // null BSTR does nothing.
    virtual uint8_t FindByAnalytic(const char16_t* cn, BSTR* fieldSymbol,
                                   BSTR* formClassName) = 0; // 17
};

// Takes over an item array handed out by FindAllItemsByAnalytic.
inline std::vector<ComPtr<IDataTransferItem>> takeItems(TDataTransferItems a) {
    // The vector becomes the owner of the item references, and they are released when its ComPtr
    // elements go.
    std::vector<ComPtr<IDataTransferItem>> r;
    // A null array stops the loop before the first access even if count is positive, and a
    // negative count gives no pass at all. With attach, each ComPtr takes over the reference the
    // array already holds; taking another one would leave the item alive for ever.
    for (int32_t i = 0; a.items && i < a.count; ++i)
        r.push_back(ComPtr<IDataTransferItem>::attach(a.items[i]));
    // Frees only the block of pointers. The references have moved into the vector by now, so no
    // item is released here. As with takeWordArray, the caller's copy of the struct is stale
    // afterwards.
    std::free(a.items);
    return r;
}


// =============================================================================================
// Return-set interfaces of the tax year: form kinds, persons, the set, the return and annex
// wrappers and the person view.
// =============================================================================================

// ---- enumerations (one byte each) ----------------------------------------------------------

enum TKogoDanePIT : uint8_t { kogo_podatnika, kogo_malzonka };

// Read and set through GetRodzajRozliczenia and SetRodzajRozliczenia. The values run from 0,
// rrUndefined, to 4, rrMalzonkowOsobno, and cross as one byte, so new members belong at the end.
enum TDataTransfer_RodzajRozliczenia : uint8_t {
    rrUndefined,
    rrPodatnika,
    rrOsobySamotnieWychowujacejDziecko,
    rrMalzonkowRazem,
    rrMalzonkowOsobno
};

// Used as the last argument of GetPITSkala, where one interface serves both PIT-36 and PIT-37. It
// is a separate type from TDataTransfer_CzymJestem although the numbers line up, so the two cannot
// be swapped without a cast.
enum TPITSkalaRodzajPowiazan : uint8_t { rp_Default, rp_PIT36, rp_PIT37 };

// The answer of GetCzyJestem. Zero is jestem_niewiem, so code that switches on it needs a branch
// for neither form.
enum TDataTransfer_CzymJestem : uint8_t { jestem_niewiem, jestem_PIT36, jestem_PIT37 };

// The form kinds the engine knows. The third payment order, ZAP-3, PIT/OP and PIT/WZ have no
// member: their wrappers answer False from IPIT.
enum TVimo : uint8_t {
    // Counting starts at 0 here and runs in order, and the number is both the byte sent across the
    // boundary and the index into the three tables below. Inserting a kind in the middle would
    // shift both; PIT37, for example, is 5 and must stay so.
    PIT16A,
    PIT19A,
    PIT28,
    PIT36,
    PIT36L,
    PIT37,
    PIT38,
    PIT39,
    PITCFC,
    PIT28A,
    PIT28B,
    PIT2K,
    PITB,
    PITBR,
    PITD,
    PITDS,
    PITM,
    PITO,
    PITZ,
    PITZG,
    ORDZU,
    SPRMT,
    SSER,
    SSERA,
    SSEA,
    PIT11,
    PITR,
    PIT40A11A,
    PIT8C,
    UPOA,
    USP1,
    USP2
};
// One more than the last member: USP2 is 31. A new kind needs this number and a matching entry in
// each table raised together. If a table were left one entry short it would still compile, with a
// null pointer in the last place.
inline constexpr int kVimoCount = 32;

// Same guard as for the enumerations above: these types are arguments and results of interface
// methods, where their width is part of the call.
static_assert(sizeof(TKogoDanePIT) == 1);
static_assert(sizeof(TDataTransfer_RodzajRozliczenia) == 1);
static_assert(sizeof(TPITSkalaRodzajPowiazan) == 1);
static_assert(sizeof(TDataTransfer_CzymJestem) == 1);
static_assert(sizeof(TVimo) == 1);

// ---- interface identifiers -----------------------------------------------------------------

inline const TGUID IID_IDataTransferPITB = parseGuid("{81AD4E25-3101-4243-9E8F-D0BC7343952D}");
inline const TGUID IID_IDataTransferPITD = parseGuid("{6BF9EE88-283F-4462-A161-50F18FADEF62}");
inline const TGUID IID_IDataTransferPIT2K = parseGuid("{AC76CC90-3B70-4F3D-8B21-DF88071C0461}");
inline const TGUID IID_IDataTransferPITO = parseGuid("{F7F3E55C-661B-4E3B-AD5F-7A6688EF3E70}");
inline const TGUID IID_IDataTransferPITZ = parseGuid("{9E02C5CF-1F2B-4F31-9326-51BC5F6B0B68}");
inline const TGUID IID_IDataTransferPITZG = parseGuid("{66BEAFD8-E5DE-4143-9391-D755D3FF1BC2}");
inline const TGUID IID_IDataTransferPITDS = parseGuid("{74882C58-EF06-4E8A-A050-F88A899C7908}");
inline const TGUID IID_IDataTransferPITBR = parseGuid("{89F4AB58-5267-485D-847D-C6839AE625FE}");
inline const TGUID IID_IDataTransferPITM = parseGuid("{1A963FCB-8682-4B7B-B982-5193289EEC60}");
inline const TGUID IID_IDataTransferSPRMT = parseGuid("{13DC27B4-18C4-4A18-A3A7-CFB191363516}");
inline const TGUID IID_IDataTransferSSERA = parseGuid("{C975A0F8-8FC6-4004-AA02-563CA9E631BF}");
inline const TGUID IID_IDataTransferSSEA = parseGuid("{25E047D7-DFD3-4A50-BDDC-396BE83CE9B8}");
inline const TGUID IID_IDataTransferORDZU = parseGuid("{276C1814-DAE1-47F6-955E-5ACBCED0C4DF}");
inline const TGUID IID_IDataTransferUPOA = parseGuid("{437F97C2-4519-4D51-86D2-846364DF9222}");
inline const TGUID IID_IDataTransferUSP1 = parseGuid("{AFC40DB6-3917-42F8-9965-A8482F8B6CE1}");
inline const TGUID IID_IDataTransferUSP2 = parseGuid("{4C35F0F1-4DC2-4183-868A-771765FC1CB6}");
// Has an identifier and an interface but no TVimo member, so the generic GetPIT calls, which take
// a TVimo, have no value to name it by. The typed GetDataTransferUSP4 getters are the way to it.
inline const TGUID IID_IDataTransferUSP4 = parseGuid("{0D5AC645-F204-4A67-AD90-B5F3DA103B5A}");
inline const TGUID IID_IDataTransferPIT28A = parseGuid("{4E6E6A56-C9E8-4419-A8FE-AD306462B9CC}");
inline const TGUID IID_IDataTransferPIT28B = parseGuid("{F7421C3E-3D2C-4C47-BD0C-BA75AECECACB}");
inline const TGUID IID_IDataTransferPITOP = parseGuid("{7E5C7FF5-E10C-4101-AD65-3706825EB67C}");
inline const TGUID IID_IDataTransferPITWZ = parseGuid("{7350B560-EECC-4EA3-AF03-2A97A60D0788}");
inline const TGUID IID_IDataTransferPITR = parseGuid("{09F4FD12-5F5E-4E43-A304-CF82FE8F1D02}");
inline const TGUID IID_IDataTransferPIT40A11A =
    parseGuid("{3A8F1770-EC2F-48B2-AB0B-F157701DE31A}");
inline const TGUID IID_IDataTransferPIT8C = parseGuid("{CB0998B1-D7DA-44EB-BB00-25A60B33BD35}");
inline const TGUID IID_IDataTransferForm_ = parseGuid("{0CD5E74E-74CE-4C69-A3D8-F76E27B3F53E}");
inline const TGUID IID_IDataTransferPITForm = parseGuid("{8D1C2E16-5F03-4EED-9154-9F41C1845BD8}");
// Stands at two places in VimoInterfaceIDs, index 3 for PIT36 and index 5 for PIT37. Searching
// that table by identifier therefore cannot tell which of the two a wrapper is; IPIT or
// GetCzyJestem can.
inline const TGUID IID_IDataTransferPITSkala = parseGuid("{ED2BB28C-252F-41E2-9403-215A04B2D74F}");
inline const TGUID IID_IDataTransferPIT36L = parseGuid("{D42BC106-63AC-4C47-8344-52B6176D3F16}");
inline const TGUID IID_IDataTransferPIT28 = parseGuid("{87B1FBE5-B9F4-433E-AA2F-C33C80E72272}");
inline const TGUID IID_IDataTransferPIT38 = parseGuid("{2F183345-EDF5-4653-A6E3-8FC96817099A}");
inline const TGUID IID_IDataTransferPIT39 = parseGuid("{96983543-BE95-41F3-8E5D-419C36B0CF49}");
inline const TGUID IID_IDataTransferPIT16A = parseGuid("{9657DBAD-80A4-4142-8626-AE85D210BBE7}");
inline const TGUID IID_IDataTransferPIT19A = parseGuid("{C67C53C3-399B-4D40-A82B-6BA581113165}");
inline const TGUID IID_IDataTransferPITCFC = parseGuid("{28DA63AB-328D-4854-855D-53DB16060467}");
inline const TGUID IID_IDataTransferZAP3 = parseGuid("{8070EFA4-7D7C-4EBD-BA33-3EBA4CBE6812}");
inline const TGUID IID_IDataTransferSSER = parseGuid("{D29B928A-7C45-4177-980B-52D6E823638C}");
inline const TGUID IID_IDataTransferPIT11 = parseGuid("{3562875B-0BA5-4F8B-AC06-042410EAB567}");
inline const TGUID IID_IDataTransferSet = parseGuid("{E89CFFDE-7995-4D7E-AFEE-02E6092152B6}");
inline const TGUID IID_IPodatnik = parseGuid("{9B2372FD-8FC4-4C7E-BC0A-0C57B9525CCD}");
inline const TGUID IID_IVarFieldMessages = parseGuid("{7188B334-3A89-4D7E-9EDD-9F7A44E71A0F}");
inline const TGUID IID_IVarFieldTreeNode = parseGuid("{06A309A2-6126-4A5B-BB24-FB72CA206FB1}");
inline const TGUID IID_IVarFieldTree = parseGuid("{B6983B0D-F443-4E0D-9E3A-E7839E25F2C5}");
inline const TGUID IID_ISendToEDeklaracje = parseGuid("{28D83616-1904-4E71-95BC-03B3E7D92260}");
// The previous year's engine declares a set with fewer operations; it answers this identifier
// in place of IID_IDataTransferSet, so a host never drives it with this year's method table.
inline const TGUID IID_IDataTransferSet2015 = parseGuid("{3B1F0C55-6A2E-4D8B-9C1E-2015A5E7C0DE}");

// ---- the form-kind tables ------------------------------------------------------------------

inline constexpr const char16_t* VimoSymbols[kVimoCount] = {
    u"PIT16A", u"PIT19A", u"PIT28", u"PIT36", u"PIT36L", u"PIT37",  u"PIT38",     u"PIT39",
    u"PITCFC", u"PIT28A", u"PIT28B", u"PIT2K", u"PITB",  u"PITBR",  u"PITD",      u"PITDS",
    u"PITM",   u"PITO",   u"PITZ",  u"PITZG", u"ORDZU", u"SPRMT",  u"SSER",      u"SSERA",
    u"SSEA",   u"PIT11",  u"PITR",  u"PIT40A11A", u"PIT8C", u"UPOA", u"USP1",   u"USP2"};

// Parallel to VimoSymbols and indexed by TVimo: PITB is 12, and entry 12 is PIT/B. The captions
// carry punctuation that the symbols lack, so a caption does not serve as a lookup key for a
// symbol. The strings are literals and are not freed.
inline constexpr const char16_t* VimoCaptions[kVimoCount] = {
    u"PIT-16A", u"PIT-19A",  u"PIT-28",  u"PIT-36", u"PIT-36L", u"PIT-37",      u"PIT-38",
    u"PIT-39",  u"PIT-CFC",  u"PIT-28/A", u"PIT-28/B", u"PIT-2/K", u"PIT/B",     u"PIT/BR",
    u"PIT/D",   u"PIT/DS",   u"PIT/M",   u"PIT/O",  u"PIT/Z",   u"PIT/ZG",      u"ORD/ZU",
    u"SPR/MT",  u"SSE-R",    u"SSE-R/A", u"SSE/A",  u"PIT-11",  u"PIT-R",       u"PIT-40A/11A",
    u"PIT-8C",  u"UPOA",     u"USP1",    u"USP2"};

// The wrapper interface of each kind (PIT-36 and PIT-37 share one).
inline const TGUID* const VimoInterfaceIDs[kVimoCount] = {
    &IID_IDataTransferPIT16A, &IID_IDataTransferPIT19A, &IID_IDataTransferPIT28,
    &IID_IDataTransferPITSkala, &IID_IDataTransferPIT36L, &IID_IDataTransferPITSkala,
    &IID_IDataTransferPIT38,  &IID_IDataTransferPIT39,  &IID_IDataTransferPITCFC,
    &IID_IDataTransferPIT28A, &IID_IDataTransferPIT28B, &IID_IDataTransferPIT2K,
    &IID_IDataTransferPITB,   &IID_IDataTransferPITBR,  &IID_IDataTransferPITD,
    &IID_IDataTransferPITDS,  &IID_IDataTransferPITM,   &IID_IDataTransferPITO,
    &IID_IDataTransferPITZ,   &IID_IDataTransferPITZG,  &IID_IDataTransferORDZU,
    &IID_IDataTransferSPRMT,  &IID_IDataTransferSSER,   &IID_IDataTransferSSERA,
    &IID_IDataTransferSSEA,   &IID_IDataTransferPIT11,  &IID_IDataTransferPITR,
    &IID_IDataTransferPIT40A11A, &IID_IDataTransferPIT8C, &IID_IDataTransferUPOA,
    &IID_IDataTransferUSP1,   &IID_IDataTransferUSP2};

// ---- wrapper interfaces --------------------------------------------------------------------

// Annexes and forms without operations of their own.
struct IDataTransferPITB : IDataTransferForm {};
// The empty interfaces in this group share the method table of IDataTransferForm but are distinct
// types, so a typed getter cannot be mistaken for another at compile time. Nothing in this header
// derives from them, so a method added to one affects that one alone.
struct IDataTransferPITD : IDataTransferForm {};
struct IDataTransferPIT2K : IDataTransferForm {};
struct IDataTransferPITO : IDataTransferForm {};
struct IDataTransferPITZ : IDataTransferForm {};
struct IDataTransferPITZG : IDataTransferForm {};
struct IDataTransferPITDS : IDataTransferForm {};
struct IDataTransferPITBR : IDataTransferForm {};
struct IDataTransferPITM : IDataTransferForm {};
struct IDataTransferSPRMT : IDataTransferForm {};
struct IDataTransferSSERA : IDataTransferForm {};
struct IDataTransferSSEA : IDataTransferForm {};
struct IDataTransferORDZU : IDataTransferForm {};
struct IDataTransferUPOA : IDataTransferForm {};
struct IDataTransferUSP1 : IDataTransferForm {};
struct IDataTransferUSP2 : IDataTransferForm {};
struct IDataTransferUSP4 : IDataTransferForm {};
struct IDataTransferPIT28A : IDataTransferForm {};
struct IDataTransferPIT28B : IDataTransferForm {};
struct IDataTransferPITOP : IDataTransferForm {};
struct IDataTransferPITWZ : IDataTransferForm {};
struct IDataTransferPITR : IDataTransferForm {};
struct IDataTransferPIT40A11A : IDataTransferForm {};
struct IDataTransferPIT8C : IDataTransferForm {};

// Every wrapper: which kind it is (False, PIT unchanged, when none of TVimo).
struct IDataTransferForm_ : IDataTransferForm {
    // The answer and the kind are separate: look at the byte first and use the pointed-to value
    // only when it is not zero. Since a False leaves that value as it was, a variable reused in a
    // loop would otherwise still show the previous form's kind.
    virtual uint8_t IPIT(TVimo* PIT) = 0;
};

// Wrappers of returns (and of SSE-R): annexes by kind.
struct IDataTransferPITForm : IDataTransferForm_ {
    // The number of arguments selects the overload. With three arguments an enumerator still
    // converts to an integer, so GetPIT(PITB, kogo_malzonka, 1) compiles as Index 1 with CreateNew
    // 1 and the person is lost. Write out all four when the person matters.
    virtual IDataTransferForm* GetPIT(TVimo PIT, int32_t Index, uint8_t CreateNew) = 0;
    virtual IDataTransferForm* GetPIT(TVimo PIT, TKogoDanePIT kogo, int32_t Index,
                                      uint8_t CreateNew) = 0;
};

struct IDataTransferSSER : IDataTransferPITForm {
    // Returns the annex as its own type, where the inherited GetPIT gives a plain
    // IDataTransferForm that still has to be queried.
    virtual IDataTransferSSERA* GetDataTransferSSERA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSSEA* GetDataTransferSSEA(int32_t index, uint8_t CreateNew) = 0;
};

// The PIT-36/PIT-37 return of one person.
struct IDataTransferPITSkala : IDataTransferPITForm {
    // PIT-36 and PIT-37 share this interface, so the type of the pointer does not say which form
    // it is. This call does, and SetCzyJestem is its counterpart.
    virtual TDataTransfer_CzymJestem GetCzyJestem() = 0;                                   // 1
    virtual void SetCzyJestem(TDataTransfer_CzymJestem Value) = 0;                         // 2
    // Annexes kept per person take a TKogoDanePIT before the index; those without it, such as
    // PIT/D and PIT/O, are numbered once for the whole return. The same index with another person
    // therefore means another annex.
    virtual IDataTransferPITB* GetDataTransferPITB(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0;                 // 3
    virtual IDataTransferPITD* GetDataTransferPITD(int32_t index, uint8_t CreateNew) = 0;   // 4
    virtual IDataTransferPIT2K* GetDataTransferPIT2K(int32_t index, uint8_t CreateNew) = 0; // 5
    virtual IDataTransferPITO* GetDataTransferPITO(int32_t index, uint8_t CreateNew) = 0;   // 6
    virtual IDataTransferPITZ* GetDataTransferPITZ(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0; // 7
    virtual IDataTransferPITZG* GetDataTransferPITZG(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 8
    virtual IDataTransferPITDS* GetDataTransferPITDS(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 9
    virtual IDataTransferPITBR* GetDataTransferPITBR(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0; // 10
    virtual IDataTransferPITM* GetDataTransferPITM(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0; // 11
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(TKogoDanePIT kogo, int32_t index,
                                                     uint8_t CreateNew) = 0;                 // 12
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;  // 13
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;    // 14
    virtual IDataTransferSSER* GetDataTransferSSER(TKogoDanePIT kogo, int32_t index,
                                                   uint8_t CreateNew) = 0;                   // 15
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t Index, uint8_t CreateNew) = 0;    // 16
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t Index, uint8_t CreateNew) = 0;    // 17
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t Index, uint8_t CreateNew) = 0;    // 18
    // The count methods take a person exactly where the matching getter does. Use the same kogo in
    // both: PITBCount(kogo) bounds the index of GetDataTransferPITB for that kogo, not for the two
    // persons together.
    virtual int32_t PITBCount(TKogoDanePIT kogo) = 0;                                        // 19
    virtual int32_t PITBRCount(TKogoDanePIT kogo) = 0;                                       // 20
    virtual int32_t PITDCount() = 0;                                                         // 21
    virtual int32_t PIT2KCount() = 0;                                                        // 22
    virtual int32_t PITOCount() = 0;                                                         // 23
    virtual int32_t PITZCount(TKogoDanePIT kogo) = 0;                                        // 24
    virtual int32_t PITZGCount(TKogoDanePIT kogo) = 0;                                       // 25
    virtual int32_t PITDSCount(TKogoDanePIT kogo) = 0;                                       // 26
    virtual int32_t PITMCount(TKogoDanePIT kogo) = 0;                                        // 27
    virtual int32_t SPRMTCount(TKogoDanePIT kogo) = 0;                                       // 28
    virtual int32_t ORDZUCount() = 0;                                                        // 29
    virtual int32_t UPOACount() = 0;                                                         // 30
    virtual int32_t SSERCount(TKogoDanePIT kogo) = 0;                                        // 31
};

// No annex getter declared here takes a person, unlike those of IDataTransferPITSkala. The
// overload of GetPIT with a person is still inherited from IDataTransferPITForm.
struct IDataTransferPIT36L : IDataTransferPITForm {
    virtual IDataTransferPITB* GetDataTransferPITB(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITZ* GetDataTransferPITZ(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITDS* GetDataTransferPITDS(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITBR* GetDataTransferPITBR(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t PITBCount() = 0;
    virtual int32_t PITBRCount() = 0;
    virtual int32_t PITZCount() = 0;
    virtual int32_t PITZGCount() = 0;
    virtual int32_t SPRMTCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// Lists PIT-28/A and PIT-28/B first and then the annexes it has in common with other returns. The
// order differs from that of IDataTransferPIT36L, so a pointer to one read as the other would call
// the wrong getter.
struct IDataTransferPIT28 : IDataTransferPITForm {
    virtual IDataTransferPIT28A* GetDataTransferPIT28A(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPIT28B* GetDataTransferPIT28B(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITD* GetDataTransferPITD(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPIT2K* GetDataTransferPIT2K(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferPITO* GetDataTransferPITO(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferSPRMT* GetDataTransferSPRMT(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t PIT28ACount() = 0;
    virtual int32_t PIT28BCount() = 0;
    virtual int32_t PITDCount() = 0;
    virtual int32_t PIT2KCount() = 0;
    virtual int32_t PITOCount() = 0;
    virtual int32_t SPRMTCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// PIT-38 and PIT-39 share the layout.
struct IDataTransferPIT38 : IDataTransferPITForm {
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t PITZGCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};
// Declares the same methods in the same order as IDataTransferPIT38, yet remains a type with its
// own identifier. A change to either has to be repeated in the other for the layouts to stay
// alike.
struct IDataTransferPIT39 : IDataTransferPITForm {
    virtual IDataTransferPITZG* GetDataTransferPITZG(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t PITZGCount() = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// PIT-16A and PIT-19A share the layout.
struct IDataTransferPIT16A : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};
// Repeats the four methods of IDataTransferPIT16A as a separate type, so that GetPIT16A and
// GetPIT19A of the set cannot be confused.
struct IDataTransferPIT19A : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

struct IDataTransferPITCFC : IDataTransferPITForm {
    virtual IDataTransferORDZU* GetDataTransferORDZU(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP1* GetDataTransferUSP1(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP2* GetDataTransferUSP2(int32_t index, uint8_t CreateNew) = 0;
    virtual IDataTransferUSP4* GetDataTransferUSP4(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t ORDZUCount() = 0;
    virtual int32_t UPOACount() = 0;
};

// TVimo has no member for this wrapper, so code that sorts forms by IPIT has to handle the False
// answer or ask for this interface by its identifier.
struct IDataTransferZAP3 : IDataTransferPITForm {
    virtual IDataTransferUPOA* GetDataTransferUPOA(int32_t index, uint8_t CreateNew) = 0;
    virtual int32_t UPOACount() = 0;
};

// Derives directly from IDataTransferForm, so neither IPIT nor GetPIT is part of this method
// table. UPOA annexes can be counted through it, while the typed getter covers PIT-R only.
struct IDataTransferPIT11 : IDataTransferForm {
    virtual int32_t UPOACount() = 0;
    virtual int32_t PITRCount() = 0;
    virtual IDataTransferPITR* GetDataTransferPITR(int32_t index, uint8_t CreateNew) = 0;
};

// ---- person view ---------------------------------------------------------------------------

// The identification data and input-form totals of one person.
struct IPodatnik : IInterface {
    // The getters of this interface return items, not values: a name is read with GetAsString on
    // the result and an amount with GetAsCurr, and the item is then released. Going through the
    // item also gives access to its lock, note and messages.
    virtual IDataTransferString* GetNrIdent() = 0;
    virtual IDataTransferString* GetNazwisko() = 0;
    virtual IDataTransferString* GetImie() = 0;
    virtual IDataTransferDate* GetDataUrodzenia() = 0;
    virtual IDataTransferString* GetKraj() = 0;
    virtual IDataTransferString* GetWojewodztwo() = 0;
    virtual IDataTransferString* GetPowiat() = 0;
    virtual IDataTransferString* GetGmina() = 0;
    virtual IDataTransferString* GetUlica() = 0;
    virtual IDataTransferString* GetNrDomu() = 0;
    virtual IDataTransferString* GetNrLokalu() = 0;
    virtual IDataTransferString* GetMiescowosc() = 0;
    virtual IDataTransferString* GetKodPocztowy() = 0;
    virtual IDataTransferString* GetPoczta() = 0;
    virtual IDataTransferString* GetUrzadSkarbowy() = 0;
    // The identifier contains letters outside ASCII, so the compiler must read this source as
    // UTF-8. A conversion to another encoding changes the name and breaks every override of it.
    virtual IDataTransferBool* GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() = 0;
    virtual IDataTransferCurr* GetRazemKwOdliczenOdDochPrzychPITWejsc() = 0;
    virtual IDataTransferCurr* GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37() = 0;
    virtual IDataTransferCurr* GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28() = 0;
    virtual IDataTransferBool* GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto() = 0;
    virtual IDataTransferCurr* GetRazemKwSkladekZUSPITWejsc() = 0;
    virtual IDataTransferCurr* GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37() = 0;
    virtual IDataTransferCurr* GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28() = 0;
    virtual IDataTransferBool* GetPodzialKwSkladekZUSPITWejscObliczAuto() = 0;
    virtual IDataTransferCurr* GetRazemKwSkladekZdrowotnychPITWejsc() = 0;
    virtual IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37() = 0;
    virtual IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L() = 0;
    virtual IDataTransferCurr* GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28() = 0;
    virtual IDataTransferBool* GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto() = 0;
};

// ---- the return set ------------------------------------------------------------------------

// The calculation-tree view handed out by GetVarFieldTree (declared with the tree's unit).
struct IVarFieldTree;

struct IDataTransferSet : ICustomDataTransferSet {
    // The numbering restarts at 1 after the 17 methods of ICustomDataTransferSet. GetVarFieldTree,
    // marked 38, is thus entry 55 after those of IInterface.
    virtual BSTR GetOPP_DefaultKRS() = 0;                                             // 1
    virtual void SetOPP_DefaultKRS(const char16_t* Value) = 0;                        // 2
    virtual BSTR GetOPP_DefaultName() = 0;                                            // 3
    virtual void SetOPP_DefaultName(const char16_t* Value) = 0;                       // 4
    virtual void SetSynchronizationEnabled(uint8_t Value) = 0;                        // 5
    virtual uint8_t GetSynchronizationEnabled() = 0;                                  // 6
    virtual void SetAutoClearShortLock(uint8_t Value) = 0;                            // 7
    virtual uint8_t GetAutoClearShortLock() = 0;                                      // 8
    virtual void SetLoadingData(uint8_t Value) = 0;                                   // 9
    virtual uint8_t GetLoadingData() = 0;                                             // 10
    virtual TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() = 0;               // 11
    virtual void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) = 0;     // 12
    // One getter for both PIT-36 and PIT-37, hence the extra argument that the getters of the
    // other returns do not have. Check GetCzyJestem on the result instead of assuming the kind
    // that was asked for.
    virtual IDataTransferPITSkala* GetPITSkala(TKogoDanePIT Kogo, uint8_t CreateNew,
                                               TPITSkalaRodzajPowiazan RodzajPowiazan) = 0; // 13
    virtual IDataTransferPIT36L* GetPIT36L(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;     // 14
    virtual IDataTransferPIT38* GetPIT38(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 15
    virtual IDataTransferPIT39* GetPIT39(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 16
    virtual IDataTransferPIT28* GetPIT28(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;       // 17
    virtual IDataTransferPIT16A* GetPIT16A(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;     // 18
    virtual IDataTransferPIT19A* GetPIT19A(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;     // 19
    // An Index after the person numbers several forms of this kind for one person. Getters without
    // it, such as GetPIT38, address a single return per person, and GetUPOA, GetPITOP and GetPITWZ
    // take an index but no person.
    virtual IDataTransferPITCFC* GetPITCFC(TKogoDanePIT Kogo, int32_t Index,
                                           uint8_t CreateNew) = 0;                        // 20
    virtual IDataTransferZAP3* GetZAP3(TKogoDanePIT Kogo, uint8_t CreateNew) = 0;         // 21
    virtual IDataTransferUPOA* GetUPOA(int32_t Index, uint8_t CreateNew) = 0;             // 22
    virtual IDataTransferPIT11* GetPIT11(TKogoDanePIT Kogo, int32_t Index,
                                         uint8_t CreateNew) = 0; // 23
    virtual IDataTransferPITR* GetPITR(TKogoDanePIT Kogo, int32_t Index,
                                       uint8_t CreateNew) = 0; // 24
    virtual IDataTransferPIT40A11A* GetPIT40A11A(TKogoDanePIT Kogo, int32_t Index,
                                                 uint8_t CreateNew) = 0; // 25
    virtual IDataTransferPIT8C* GetPIT8C(TKogoDanePIT Kogo, int32_t Index,
                                         uint8_t CreateNew) = 0;                    // 26
    virtual IDataTransferPITOP* GetPITOP(int32_t Index, uint8_t CreateNew) = 0;     // 27
    virtual IDataTransferPITWZ* GetPITWZ(int32_t Index, uint8_t CreateNew) = 0;     // 28
    virtual uint8_t GetBuforDanychIdentyfikacyjnychAktywny() = 0;                   // 29
    virtual void SetBuforDanychIdentyfikacyjnychAktywny(uint8_t Value) = 0;         // 30
    virtual uint8_t GetKomunikatyDanychIdentyfikacyjnychAktywne() = 0;              // 31
    virtual void SetKomunikatyDanychIdentyfikacyjnychAktywne(uint8_t Value) = 0;    // 32
    virtual uint8_t GetKomunikatyNaZakladcePodsumowaniaAktywne() = 0;               // 33
    virtual void SetKomunikatyNaZakladcePodsumowaniaAktywne(uint8_t Value) = 0;     // 34
    virtual uint8_t GetTulmerAktywny() = 0;                                         // 35
    virtual void SetTulmerAktywny(uint8_t Value) = 0;                               // 36
    virtual IPodatnik* GetPodatnik(TKogoDanePIT Kogo) = 0;                          // 37
    // The type is only forward-declared above this interface, which is enough for a pointer
    // result. Calling into the tree needs the full definition further down.
    virtual IVarFieldTree* GetVarFieldTree() = 0;                                   // 38
    virtual void Calculate() = 0;                                                   // 39
    virtual void DeepEmpty() = 0;                                                   // 40
    // Takes the kind as data, which suits loops over TVimo. The result is a plain form; to reach
    // the typed methods, query it for the identifier at VimoInterfaceIDs[PIT].
    virtual IDataTransferForm* GetPIT(TVimo PIT, TKogoDanePIT kogo, int32_t Index,
                                      uint8_t CreateNew) = 0; // 41
};

// ---- the calculation-tree view --------------------------------------------------------------

// A value of the view: vt says which member holds it. A text result is a BSTR the receiver
// frees with SysFreeString; a text argument stays the caller's.
enum TVarType : uint8_t { vt_Empty, vt_Bool, vt_Integer, vt_Float, vt_Currency, vt_Date, vt_Text };
static_assert(sizeof(TVarType) == 1);

// The members lie side by side and do not overlap, so those not named by vt hold no value of the
// item and are not to be read. There is no destructor: copying the struct copies the text pointer,
// and exactly one holder of a text result may free it.
struct TVarValue {
    TVarType vt = vt_Empty;
    uint8_t asBool = 0;
    int32_t asInteger = 0;
    long double asFloat = 0;
    // 12.34 zł is stored as 123400, the same scale as GetAsCurr, so the two can be exchanged
    // without conversion.
    int64_t asCurrency = 0; // 1/10,000 zł
    double asDate = 0;      // days since 1899-12-30
    BSTR asText = nullptr;
};

// The messages of one node, read live.
struct IVarFieldMessages : IInterface {
    // TVarFieldMessages keeps a node pointer and a life token but no list of its own, so an index
    // is valid only for the moment. Keep the Count and GetItem calls together, with no value
    // changes in between.
    virtual BSTR GetItem(int32_t pIdx) = 0; // 1
    virtual int32_t Count() = 0;            // 2
};

// One node of the calculation tree on a branch that leads to a form variable.
struct IVarFieldTreeNode : IInterface {
    virtual BSTR GetNazwaKlasy() = 0;                       // 1
    virtual BSTR GetNazwaObiektu() = 0;                     // 2
    virtual uint8_t GetIsField() = 0;                       // 3
    // Tells the form variables apart from the nodes that are shown because a branch beneath them
    // leads to one. Check it before offering a node for editing.
    virtual uint8_t GetIsVarField() = 0;                    // 4
    // VarNodeFace gives guardExport an empty TVarValue as the fallback, so vt_Empty has to be
    // handled even for a node that normally holds a number.
    virtual TVarValue GetValue() = 0;                       // 5
    virtual void SetValue(const TVarValue* Value) = 0;      // 6
    virtual uint8_t GetLocked() = 0;                        // 7
    // VarNodeFace turns any non-zero byte into true, and GetLocked answers exactly 0 or 1. A host
    // that writes 255 for true will therefore not read 255 back.
    virtual void SetLocked(uint8_t Value) = 0;              // 8
    // Children are shown only when they lead to a form variable, so positions here do not match
    // those of the calculation node's own children. Iterate from 0 to ItemCount - 1 and release
    // each node returned.
    virtual IVarFieldTreeNode* GetItem(int32_t pIndex) = 0; // 9
    virtual IVarFieldMessages* GetUsrMessages() = 0;        // 10
    // The fallback handed to guardExport is 0, so a 0 from here is not proof that the node has
    // that number.
    virtual int32_t GetFID() = 0;                           // 11
    // Answers with the size of the child vector. Being a plain read, it is the one slot that
    // VarNodeFace forwards without guardExport; an override that can throw would need the guard.
    virtual int32_t ItemCount() = 0;                        // 12
};

// The root of the view, over the calculation set of a return set.
struct IVarFieldTree : IVarFieldTreeNode {
    // TVarFieldTree starts over a null calculation node, and this call is what points it at a set.
    // The slot comes after the 12 of IVarFieldTreeNode, so the root can be used wherever a node is
    // expected.
    virtual void Update(IDataTransferSet* pZestaw) = 0; // 1
};

// ---- exports of the engine library ---------------------------------------------------------

// Signatures of the engine's text and set exports, for hosts that bind them by name.
using CreateDataTransferSetFn = IDataTransferSet* (*)(uint8_t ARodzajRozliczenia);
using ConvertAnalyticToFieldNumberFn = BSTR (*)(const char16_t* AAnalytic);
using ConvertErrorTextFn = BSTR (*)(IDataTransferSet* ASet, const char16_t* AText, int32_t);
using SetDateFormatSettingsFn = void (*)(char16_t ADateSeparator,
                                         const char16_t* AShortDateFormat);

} // namespace vimo::dti
