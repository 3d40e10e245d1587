/*
 * Joins error texts into the Polish text of a single question.
 */
#include "base/program/ErrorListQuestion.h"

#include "platform/TextCodec.h"

namespace vimo {

std::u16string ErrorListQuestion(const std::vector<std::u16string>& errors) {
    std::u16string list;
    for (size_t i = 0; i < errors.size(); ++i) {
        std::u16string entry = errors[i];
        // An empty error has no first letter to change; it still gets its dash and closing
        // punctuation.
        if (i > 0 && !entry.empty())
            entry[0] = toLowerPl(entry[0]);
        list += u"- " + entry + (i + 1 < errors.size() ? u"," : u".");
        if (i + 1 < errors.size())
            list += u'\n';
    }
    return u"UWAGA!\n\n" + list + u"\n\nAby powrócić i naprawić błędy, naciśnij Tak.";
}

} // namespace vimo
