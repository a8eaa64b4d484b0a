/*
 * Reads soils from a tab-separated text with a header line and accepts a row when the database
 * panel can show it and write it back unchanged. LeggiTabellaTerreni splits the text into lines
 * and cells with Dividi, converts the cells in the column order of CampiTabellaTerreni and passes
 * the finished soil to CampoNonRiprodotto. The first fault ends the reading with an error that
 * gives the line. The caller's list is replaced after the whole text has passed.
 */
#include "soils/soil_table.h"

#include <cmath>

#include "core/numtext.h"
#include "core/platform/text.h"
#include "exchange/strat_block.h"
#include "soils/soil_panel.h"
#include "soils/trn_file.h"

namespace vantora {
namespace {

// Empty parts are kept, so two separators in a row still count as a column and an empty text gives
// one empty part. A final newline therefore produces an empty last line, which the reader skips.
std::vector<std::string> Dividi(std::string_view riga, char separatore) {
    std::vector<std::string> parti;
    std::size_t inizio = 0;
    while (true) {
        const std::size_t fine = riga.find(separatore, inizio);
        parti.emplace_back(riga.substr(inizio, fine == std::string_view::npos ? std::string_view::npos : fine - inizio));
        if (fine == std::string_view::npos) break;
        inizio = fine + 1;
    }
    return parti;
}

// A text that ValoreNumerico reads as a number: any non-zero value, or a
// zero written with digits 0 only.
bool NumeroLeggibile(const std::string& testo) {
    // A zero result is ambiguous, so the characters decide: "0,00" and "-0" pass, while "abc", "."
    // and an empty cell fail.
    if (ValoreNumerico(testo) != 0) return true;
    bool cifra = false;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '0') {
            cifra = true;
        } else if (!(c == '.' || c == ',' || ((c == '+' || c == '-') && i == 0))) {
            return false;
        }
    }
    return cifra;
}

}  // namespace

// The order is shared with the two pointer tables in LeggiTabellaTerreni; moving a column here
// means moving it there as well.
const std::vector<std::string>& CampiTabellaTerreni() {
    static const std::vector<std::string> campi{"Codice", "Nome", "Comportamento", "Gamma",  "GammaSat",
                                                "Phi",    "C",    "Cu",            "EAuto",  "E",
                                                "NuAuto", "Nu",   "Eed",           "RQD",    "Retino",
                                                "Dr",     "Alfa", "AttritoNegativo", "MetodoAdesione"};
    return campi;
}

Esito LeggiTabellaTerreni(std::string_view contenuto, const std::string& nome, std::vector<Terreno>& terreni) {
    const auto& campi = CampiTabellaTerreni();
    const auto errore = [&](std::size_t riga, const std::string& campo, const std::string& causa) {
        return Esito::Errore(nome + ":" + std::to_string(riga) +
                             (campo.empty() ? "" : InLingua(": campo ", ": field ") + campo) + ": " + causa);
    };
    std::vector<Terreno> letti;
    bool intestazione = true;
    std::size_t numero = 0;
    for (std::string riga : Dividi(contenuto, '\n')) {
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // line of the text.
        ++numero;
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.empty()) continue;
        const std::vector<std::string> parti = Dividi(riga, '\t');
        // The first line that is not empty must be the header, with the same names in the same
        // order and case.
        if (intestazione) {
            if (parti != campi)
                return errore(
                    numero, "",
                    InLingua("intestazione diversa dai campi attesi", "header different from the expected fields"));
            intestazione = false;
            continue;
        }
        // The equal count keeps parti[i] within bounds in the column loop.
        if (parti.size() != campi.size())
            return errore(numero, "",
                          std::to_string(parti.size()) + InLingua(" campi invece di ", " fields instead of ") +
                              std::to_string(campi.size()));
        if (letti.size() >= static_cast<std::size_t>(kMassimoTerreniFile))
            return errore(numero, "",
                          InLingua("più di ", "more than ") + std::to_string(kMassimoTerreniFile) +
                              InLingua(" terreni", " soils"));

        Terreno t;
        // Both tables run parallel to the columns. Apart from the name, which is handled
        // separately, a column has a pointer in exactly one of them; a column with neither would
        // write through null.
        Long* interi[] = {&t.Codice, nullptr, &t.Comportamento, nullptr, nullptr, nullptr, nullptr,
                          nullptr,   &t.EAuto, nullptr, &t.NuAuto, nullptr, nullptr, nullptr,
                          &t.Retino, nullptr, nullptr, &t.AttritoNegativo, &t.MetodoAdesione};
        Single* reali[] = {nullptr, nullptr, nullptr, &t.Gamma, &t.GammaSat, &t.Phi,  &t.C,    &t.Cu,
                           nullptr, &t.E,    nullptr, &t.Nu,    &t.Eed,      &t.RQD,  nullptr, &t.Dr,
                           &t.Alfa, nullptr, nullptr};
        for (std::size_t i = 0; i < campi.size(); ++i) {
            const std::string& testo = parti[i];
            if (i == 1) {
                const std::string nome = FormaNome(testo);
                // A character without a Windows-1252 code does not survive the round trip, so the
                // two texts differ.
                if (Cp1252ToUtf8(Utf8ToCp1252(nome)) != nome)
                    return errore(numero, campi[i],
                                  InLingua("il nome contiene caratteri che Windows-1252 non ha",
                                           "the name holds characters that Windows-1252 lacks"));
                // Length is measured in Windows-1252 characters, so an accented letter counts once
                // although UTF-8 needs two bytes. The test comes before the assignment, which
                // would cut a longer name.
                if (LunghezzaCp1252(nome) > Testo40::lunghezza)
                    return errore(numero, campi[i],
                                  InLingua("il nome supera 40 caratteri", "the name exceeds 40 characters"));
                t.Nome = nome;
                continue;
            }
            if (!NumeroLeggibile(testo))
                return errore(numero, campi[i], "\"" + testo + InLingua("\" non è un numero", "\" is not a number"));
            const Single v = ValoreNumerico(testo);
            if (interi[i] != nullptr) {
                // Cells are read in single precision, which holds consecutive integers exactly up
                // to 2^24 = 16777216. The first test turns away fractions such as 2.5.
                if (v != std::trunc(v) || std::fabs(v) > 16777216.0f)
                    return errore(numero, campi[i],
                                  "\"" + testo + InLingua("\" non è un numero intero", "\" is not an integer"));
                *interi[i] = static_cast<Long>(v);
            } else {
                *reali[i] = v;
            }
        }
        // Plain conversion is not enough: a phi of 32.5 is a valid number, but the panel shows
        // whole degrees, so the row is refused with the field named.
        const std::string rifiutato = CampoNonRiprodotto(t, VariantePannello::Database);
        if (!rifiutato.empty())
            return errore(numero, rifiutato,
                          InLingua("il terreno non è accettato o non è riprodotto dal pannello del database",
                                   "the soil is not accepted or not reproduced by the database panel"));
        letti.push_back(t);
    }
    // Reached with the flag still set when the text is empty or holds blank lines alone, so there
    // is no better line to name than the first.
    if (intestazione) return errore(1, "", InLingua("manca la riga di intestazione", "the header line is missing"));
    // A text with a header and no rows also gets here and leaves the caller with an empty list.
    terreni = std::move(letti);
    return Esito::Ok();
}

}  // namespace vantora
