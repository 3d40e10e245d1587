#pragma once

// The additional help text of a field as the engine's help library gives it, made ready for
// an HTML view, and the data provider that resolves legal-basis links of the HTML views.

#include <functional>
#include <string>
#include <string_view>

namespace vimo::calc {

struct THelpTextServices {
    // Field number of an analytic path; empty function: the export is missing.
    std::function<std::u16string(std::u16string_view)> ConvertAnalyticToFieldNumber;
    // Limit text for the tax year; empty function: the export is missing.
    std::function<std::u16string(std::u16string_view)> LimitPodatkowyAsText;
};

// Steps 2 to 8 of the additional help: entities, brace links, field numbers, limits, "zł zł"
// and year tags.
std::u16string PrepareHelpText(std::u16string_view text, const THelpTextServices& services);
// The services bound at start-up.
THelpTextServices BoundHelpTextServices();

// A URL "{...}" is a legal-basis code: handled, its text written to stream in code page 1250;
// true when the text is not empty. Any other URL is left to the view.
bool GetPodstawaPrawnaHTMLData(std::u16string_view url, std::string& stream, bool& handled);

} // namespace vimo::calc
