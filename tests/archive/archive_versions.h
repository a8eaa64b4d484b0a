// Test-only derivation of a text archive of version 6 to 19 from one of
// version 20: the lines that the older version lacks are left out, walking
// the layout section by section. The settings block follows the gates of
// the settings-block reader; the rest follows the version table of the
// archive reader.
#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantora::test {

// Derives an older archive by moving one cursor through the version-20 lines and either copying or
// skipping each run. The layout is not self-describing, so counts are read from the input itself
// to learn how many lines follow, and a wrong step would shift every later count. Esegui sets the
// section order and hands the nested settlement and pile results to Cedimenti and Pali. The output
// accumulates in the object, so each instance serves a single Esegui call.
class DerivaVersione {
public:
    DerivaVersione(const std::vector<std::string>& righe, int v) : in_(righe), v_(v) {}

    std::vector<std::string> Esegui() {
        out_.push_back("VERSIONE " + std::to_string(v_));
        // Settings block, lines 1..110 (line 100 of versions 9 to 12 holds one number).
        for (int n = 1; n <= 110; ++n) {
            const std::string& r = in_.at(static_cast<std::size_t>(n));
            const bool assente = (n >= 51 && n <= 52 && v_ <= 15) || (n >= 77 && n <= 90 && v_ <= 18) ||
                                 (n == 98 && v_ <= 6) || (n == 99 && v_ <= 7) || (n == 100 && v_ < 9) ||
                                 (n >= 101 && n <= 103 && v_ <= 15) || (n == 104 && v_ <= 16) ||
                                 (n == 105 && v_ <= 17) || (n >= 106 && n <= 109 && v_ <= 19);
            if (!assente) out_.push_back(n == 100 && v_ <= 12 ? "1.2500" : r);
        }
        // The loop above indexes the input directly, so the cursor has to be placed on the first
        // line after the settings block.
        i_ = 111;
        CopiaFino("STRATIGRAFIE Fine");
        Copia(17);                      // slots and the inertial-effects line
        Tieni(v_ >= 10, 1);             // SupNonVerificati, PaliNonVerificati
        Copia(1);                       // "SALVATAGGIO DATI ELEMENTI Inizio"
        // Both counts sit on the line under the cursor and must be read before the next Copia
        // moves past it.
        const long ne = Numero(0), mc = Numero(1);
        Copia(1);
        for (long e = 0; e < ne; ++e) {
            Copia(43);
            Tieni(v_ >= 20, 1);         // VincoloTesta
            Copia(23);
            const long n = Numero(0);
            Copia(1);
            // With n = 3 and mc = 2 this is 3 * 7 + 20 = 41 lines.
            Copia(n * (1 + 3 * mc) + 10 * mc);
            Tieni(v_ >= 10, 24);        // governing results ...
            Tieni(v_ >= 20, 5);         // ... RapportoPaloO to FlagRapportoPaloO
            Tieni(v_ >= 10, 5);
        }
        CopiaFino("Nodi platee fine");
        Copia(6);                        // flag marker and five flags
        Tieni(v_ >= 12, 1);              // FlagCedimentiPali
        Copia(1);
        CopiaFino("RISULTATI PORTANZA SUP Fine");
        Cedimenti();
        CopiaFino("RISULTATI WINKLER PRO Fine");
        Pali();
        if (v_ < 10) {
            // Below version 10 the whole pile archive goes, closing marker included.
            SaltaFino("Fine Archivio pali");
        } else {
            Copia(1);
            const long n = Numero(0);
            Copia(1);
            for (long r = 0; r < n; ++r) {
                Copia(14);
                // The argument is evaluated before the cursor moves, so the count line and the
                // lines it announces are copied together.
                Copia(1 + Numero(0));
                const long b = Numero(0);
                Tieni(v_ >= 15, 1 + b);
            }
            Copia(1);
        }
        // Nothing after the pile archive exists before version 20; moving the cursor to the end
        // makes the final copy zero lines long.
        if (v_ < 20) i_ = in_.size();
        Copia(static_cast<long>(in_.size() - i_));
        return out_;
    }

private:
    // Reads the space-separated item, counted from 0, without moving the cursor. A missing item
    // leaves an empty range, which from_chars rejects, so it throws too.
    long Numero(std::size_t item) const {
        const std::string& r = in_.at(i_);
        std::size_t p = 0;
        for (std::size_t k = 0;; ++k) {
            while (p < r.size() && r[p] == ' ') ++p;
            std::size_t q = p;
            while (q < r.size() && r[q] != ' ') ++q;
            if (k == item) {
                long v = 0;
                if (std::from_chars(r.data() + p, r.data() + q, v).ec != std::errc())
                    throw std::runtime_error("not a count: " + r);
                return v;
            }
            p = q;
        }
    }
    void Copia(long n) {
        for (long k = 0; k < n; ++k) out_.push_back(in_.at(i_++));
    }
    // Both branches advance the cursor by n, which keeps later reads aligned whatever the version.
    void Tieni(bool tieni, long n) {
        if (tieni) Copia(n);
        else i_ += static_cast<std::size_t>(n);
    }
    // The marker must equal the whole line and is copied as well; if it is absent, at() throws at
    // the end of the input.
    void CopiaFino(const std::string& marca) {
        while (in_.at(i_) != marca) Copia(1);
        Copia(1);
    }
    void SaltaFino(const std::string& marca) {
        while (in_.at(i_) != marca) ++i_;
        ++i_;
    }
    // The count line holds the last index, not the length: with n = 2, an array from 1 has two
    // entries and one from 0 has three.
    void Array(long primo) {
        const long n = Numero(0);
        Copia(1);
        if (primo == 0 && v_ < 14) {
            ++i_;  // older archives write entries 1..n only
            Copia(n);
        } else {
            Copia(n + 1 - primo);
        }
    }
    void Cedimenti() {
        Copia(1);
        // An empty section has its closing marker right after the opening line, where a count
        // would otherwise stand.
        if (in_.at(i_) == "RISULTATI CEDIMENTI SUP Fine") return Copia(1);
        const long nt = Numero(0);
        Copia(1 + 3 * nt);
        const long m = Numero(0);
        Copia(1 + 9 * m);
        const long p = Numero(0);
        Copia(1);
        for (long k = 0; k < p; ++k) {
            Copia(6);
            for (int a = 0; a < 4; ++a) Array(1);
            Array(0);
            const long nx = Numero(0);
            Copia(1 + 2 * nx);
            Array(1);
            const long a = Numero(0);
            Copia(1);
            const long b = Numero(0);
            // a and b stand on separate lines; a = 2 and b = 3 give the line of b plus 6 values.
            Copia(1 + a * b);
        }
        Copia(1);
    }
    void Pali() {
        Copia(1);
        if (in_.at(i_) == "RISULTATI PORTANZA E CEDIM. PRO Fine") return Copia(1);
        const long n = Numero(0);
        Copia(1);
        for (long k = 0; k < n; ++k) {
            Copia(13);
            const long m = Numero(0);
            Copia(1 + 2 * m);
            const long p = Numero(0);
            Copia(1);
            for (long j = 0; j < p; ++j) {
                Copia(2);
                const long q = Numero(0);
                Copia(1);
                for (long c = 0; c < q; ++c) {
                    Copia(12);
                    // Skipped per innermost record, so a pile with q = 3 loses 18 lines below
                    // version 20.
                    Tieni(v_ >= 20, 6);
                }
            }
        }
        Copia(1);
    }

    // Held by reference: the caller's lines must live until Esegui returns, as a temporary in the
    // same expression does.
    const std::vector<std::string>& in_;
    int v_;
    std::size_t i_ = 0;
    std::vector<std::string> out_;
};

}  // namespace vantora::test
