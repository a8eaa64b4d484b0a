// Puts the process under the Italian locale (decimal comma), as the desktop
// toolkit does with setlocale(LC_ALL, ""), and restores the "C" locale when
// the guard ends. Number text must not change under it.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>

namespace vantora::test {

class LocaleItaliana {
public:
    // Sets it_IT.UTF-8 both for C++ (std::locale::global) and for C
    // (setlocale); esito() tells whether it is in force.
    LocaleItaliana() {
        try {
            std::locale::global(std::locale("it_IT.UTF-8"));
        } catch (const std::runtime_error& e) {
            esito_ = ::testing::AssertionFailure() << "std::locale(\"it_IT.UTF-8\") failed (" << e.what()
                                                   << "): run scripts/test, which generates the locale";
            return;
        }
        if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
            esito_ = ::testing::AssertionFailure()
                     << "setlocale(LC_ALL, \"it_IT.UTF-8\") failed: run scripts/test, which generates the locale";
            return;
        }
        // The locale must really write a decimal comma, or the test proves
        // nothing.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 2.5);
        const char cpp = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
        if (std::string(buf) != "2,5" || cpp != ',') {
            esito_ = ::testing::AssertionFailure()
                     << "it_IT.UTF-8 does not write a decimal comma (C: \"" << buf << "\", C++: '" << cpp
                     << "'): run scripts/test, which generates the locale";
            return;
        }
        esito_ = ::testing::AssertionSuccess();
    }
    ~LocaleItaliana() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    LocaleItaliana(const LocaleItaliana&) = delete;
    LocaleItaliana& operator=(const LocaleItaliana&) = delete;

    // For ASSERT_TRUE: fails with a message saying to run scripts/test.
    const ::testing::AssertionResult& esito() const { return esito_; }

private:
    ::testing::AssertionResult esito_ = ::testing::AssertionFailure();
};

}  // namespace vantora::test
