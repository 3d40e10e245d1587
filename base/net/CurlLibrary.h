#pragma once

#include <curl/curl.h>

#include <string>

namespace vimo {

// The transfer library's entries the HTTPS client calls. The library is loaded on the first
// transfer, not with the program: it brings about thirty libraries of its own (TLS, Kerberos,
// LDAP, SSH...), whose loading and relocation every start, the batch road's included, paid.
struct TCurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
};

// The loaded library with its global initialisation done once, or nullptr (the loader's reason
// in *reason) when the system has no usable one. Safe to call from any thread.
const TCurlLibrary* curlLibrary(std::string* reason = nullptr);

} // namespace vimo
