// Writer of the text exchange and archive files: one statement per line,
// Windows-1252 with CR LF, integers with their blanks, reals with fixed
// decimals and "." whatever the locale, several fields in 14-column print
// zones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantora {

// An integer as the files write it: a blank (or the minus sign) before the
// digits and one blank after: " 20 ", "-1 ".
std::string CampoIntero(long long valore);
// A real with a fixed number of decimals ("0.200000").
std::string CampoReale(double valore, int decimali);

// Joins fields in print zones of 14 columns: the first at column 1, each
// further one at the next zone start after the end of the previous one,
// with at least one blank between two fields.
std::string InZone(const std::vector<std::string>& campi);

// Lines of a text file being composed; written out in one piece.
class FileTesto {
public:
    void Riga(std::string testo) { righe_.push_back(std::move(testo)); }
    void Zone(const std::vector<std::string>& campi) { righe_.push_back(InZone(campi)); }
    const std::vector<std::string>& Righe() const { return righe_; }
    // Windows-1252 bytes, every line ended by CR LF.
    std::string Contenuto() const;

private:
    std::vector<std::string> righe_;
};

}  // namespace vantora
