// Reading what vantora-calc prints and writes in end-to-end tests: the
// example job's folder, summary lines and their fields, sections of the
// hand-back files between two marker lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vantora::test {

// The sessions a program's language is settled in: the option --lang,
// else the structural program's "Language" in the settings.
struct SessioneLingua {
    const char* nome;
    std::vector<std::string> opzioni;
    bool linguaInglese;  // "Language" 2 in the settings
    bool inglese;        // the session's language
};
inline const SessioneLingua kSessioniLingua[] = {
    {"--lang it", {"--lang", "it"}, false, false},
    {"no option, no Language", {}, false, false},
    {"Language 2, --lang it", {"--lang", "it"}, true, false},
    {"--lang en", {"--lang", "en"}, false, true},
    {"Language 2, no option", {}, true, true},
};

// The exchange folder of the installed example job (data/examples).
inline std::filesystem::path CartellaEsempio() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    EXPECT_NE(dati, nullptr);
    return std::filesystem::path(dati ? dati : ".") / ".." / ".." / "data" / "examples" / "Esempio_data" / "geo";
}

// The stop text of a program (`programma`: "vantora" or "vantora-calc")
// stopped by `segnale` ("SIGINT", "SIGTERM") before it wrote anything, in
// the session's language (English when `inglese`, else Italian), found in
// `err` on a line of its own. Under load the signal may land while the
// start-up writes the settings (registry.ini): that write is then named, on
// the one line that may follow, as left as it was; no other file may be.
inline bool FermatoSenzaScritture(const std::string& err, const std::string& programma, const std::string& segnale,
                                  bool inglese) {
    const std::string fermo = inglese ? programma + ": stopped by " + segnale + "; nothing was written\n"
                                      : programma + ": arrestato da " + segnale + "; nulla \xC3\xA8 stato scritto\n";
    const std::size_t dove = err.find(fermo);
    if (dove == std::string::npos || (dove > 0 && err[dove - 1] != '\n')) return false;
    const std::string resto = err.substr(dove + fermo.size());
    const std::string lasciato = inglese ? "not written (left as it was): " : "non scritto (rimasto com'era): ";
    const std::string registro = "registry.ini\n";
    const std::size_t fine = resto.find('\n');
    if (resto.rfind(lasciato, 0) != 0 || fine == std::string::npos) return true;
    const std::string riga = resto.substr(0, fine + 1);
    return riga.size() > registro.size() && riga.compare(riga.size() - registro.size(), registro.size(), registro) == 0 &&
           resto.find(lasciato, fine) == std::string::npos;
}

// Copies the whole example folder into <a>/jobs and returns its exchange
// folder with the trailing separator, as the structural program passes it.
inline std::string CopiaEsempioCompleto(const CartellaTemporanea& a) {
    const std::filesystem::path sorgente = CartellaEsempio() / ".." / "..";
    std::filesystem::copy(sorgente, a.percorso() / "jobs", std::filesystem::copy_options::recursive);
    return (a.percorso() / "jobs" / "Esempio_data" / "geo").string() + "/";
}

// Copies the example's exchange folder into <a>/Esempio_data/geo and returns
// it with the trailing separator, as the structural program passes it.
inline std::string CopiaCartellaEsempio(const CartellaTemporanea& a) {
    const std::filesystem::path geo = a.percorso() / "Esempio_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::copy(CartellaEsempio(), geo, std::filesystem::copy_options::recursive);
    return geo.string() + "/";
}

// A written job "Prova" on the example's stratigraphies: <a>/Prova_data/geo
// with the example's "stra.geo" and `geot` as "geot.geo", and <a>/log for
// the calculation logs. Returns the exchange folder.
inline std::filesystem::path PreparaLavoro(const CartellaTemporanea& a, const std::string& geot) {
    const std::filesystem::path geo = a.percorso() / "Prova_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::create_directories(a.percorso() / "log");
    std::filesystem::copy_file(CartellaEsempio() / "stra.geo", geo / "stra.geo");
    a.scrivi("Prova_data/geo/geot.geo", geot);
    return geo;
}

// The lines of a text ended by LF or CR LF (a trailing CR dropped).
inline std::vector<std::string> RigheDelTesto(const std::string& testo) {
    std::vector<std::string> r;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        r.push_back(riga);
    }
    return r;
}

// The lines of a text that start with `inizio` (a trailing CR dropped).
inline std::vector<std::string> RigheCheIniziano(const std::string& testo, const std::string& inizio) {
    std::vector<std::string> r;
    for (std::string& riga : RigheDelTesto(testo))
        if (riga.rfind(inizio, 0) == 0) r.push_back(std::move(riga));
    return r;
}

// Items in print zones of 14 columns, composed by hand: each item from the
// next multiple of 14 after the end of the previous one (at least one blank
// between them).
inline std::string ZoneStampa(const std::vector<std::string>& items) {
    std::string r;
    for (const std::string& i : items) {
        if (!r.empty()) r.append(14 - r.size() % 14, ' ');
        r += i;
    }
    return r;
}

// The blank-separated fields of a line.
inline std::vector<std::string> Campi(const std::string& riga) {
    std::vector<std::string> c;
    std::istringstream in(riga);
    for (std::string s; in >> s;) c.push_back(s);
    return c;
}

// The comma-separated fields of a line of an exchange file, empty ones
// included, and the line they make again.
inline std::vector<std::string> CampiVirgola(const std::string& riga) {
    std::vector<std::string> c;
    std::size_t da = 0;
    for (;;) {
        const std::size_t v = riga.find(',', da);
        c.push_back(riga.substr(da, v == std::string::npos ? v : v - da));
        if (v == std::string::npos) return c;
        da = v + 1;
    }
}
inline std::string UnisciVirgola(const std::vector<std::string>& campi) {
    std::string r;
    for (std::size_t i = 0; i < campi.size(); ++i) r += (i ? "," : "") + campi[i];
    return r;
}

// The field that follows `nome` in a summary line; "?" when there is none.
inline std::string ValoreDopo(const std::string& riga, const std::string& nome) {
    const std::vector<std::string> c = Campi(riga);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        if (c[i] == nome) return c[i + 1];
    return "?";
}

// The lines between two marker lines of a hand-back file, split in fields.
inline std::vector<std::vector<std::string>> SezioneTra(const std::string& testo, const std::string& da,
                                                        const std::string& a) {
    std::vector<std::vector<std::string>> r;
    bool dentro = false;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga == da)
            dentro = true;
        else if (riga == a)
            dentro = false;
        else if (dentro)
            r.push_back(Campi(riga));
    }
    return r;
}

// The numbers of the elements whose springs "wink.geo" hands back as zeros:
// a beam, plinth or mat line with both constants 0; a pile element whose
// line, constants along its piles and tip spring are all 0 (the block: its
// line, 11 lines of pile data, the count of depth points, the points as
// depth, horizontal and vertical shaft constant, the tip spring).
inline std::set<long> ElementiConMolleNulle(const std::string& wink) {
    std::set<long> r;
    const std::vector<std::string> righe = RigheDelTesto(wink);
    const auto zero = [](const std::string& v) { return std::stod(v) == 0.0; };
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const std::vector<std::string> c = Campi(righe[i]);
        if (c.size() != 4) continue;
        bool nulle = zero(c[2]) && zero(c[3]);
        if (i + 1 < righe.size() && Campi(righe[i + 1]).size() == 6) {
            const std::size_t conteggio = i + 12;
            const long punti = std::stol(righe.at(conteggio));
            for (long k = 1; k <= punti; ++k) {
                const std::vector<std::string> p = Campi(righe.at(conteggio + static_cast<std::size_t>(k)));
                nulle = nulle && p.size() == 3 && zero(p[1]) && zero(p[2]);
            }
            i = conteggio + static_cast<std::size_t>(punti) + 1;
            nulle = nulle && zero(righe.at(i));
        }
        if (nulle) r.insert(std::stol(c[0]));
    }
    return r;
}

// The numbers of the elements a text names as "<kind> n. <number>".
inline std::set<long> NumeriNominati(const std::string& testo) {
    std::set<long> r;
    const std::regex nome(R"(n\.\s+(\d+))");
    for (auto it = std::sregex_iterator(testo.begin(), testo.end(), nome); it != std::sregex_iterator(); ++it)
        r.insert(std::stol((*it)[1].str()));
    return r;
}

}  // namespace vantora::test
