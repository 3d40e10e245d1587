#pragma once

// Links and whether the program hands them to the desktop's browser or mail program. Every
// place that opens links from a page checks itself against this one table, so that they agree.

namespace vimo::widgets::test {

struct TWebLinkCase {
    const char* link;
    bool leaves;
};

inline constexpr TWebLinkCase kWebLinkCases[] = {
    {"http://example.org/a", true},          {"HTTPS://example.org", true},
    {"hTtP://example.org/Strona.htm", true}, {"mailto:biuro@example.org", true},
    {"MailTo:biuro@example.org", true},      {"file:///usr/bin/env", false},
    {"cmd:spisopp?http://x", false},         {"ftp://example.org", false},
    {"javascript:alert(1)", false},          {"strona.htm", false},
    {"strona.htm#mailto:x", false},          {"httpx://example.org", false},
};

} // namespace vimo::widgets::test
