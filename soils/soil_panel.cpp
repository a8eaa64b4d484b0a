/*
 * Keeps a soil parameter panel consistent: turns a soil record into box texts, red marks and
 * enabling, reacts to edits, and writes the boxes back. MostraTerreno fills the texts and then
 * runs RegolaComportamento, which judges them and adjusts alpha; leaving a box updates what
 * depends on it. The texts are the working values, parsed again by Valore at each use, so
 * calculations see what the boxes show. Derivation has a fixed order, nu from phi and then E from
 * Eed and nu. ScriviPannelloInTerreno leaves the record alone while a box is red, and
 * CampoNonRiprodotto drives the same path on its own panel.
 */
#include "soils/soil_panel.h"

#include <cmath>
#include <cstdlib>

#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "core/stored_forms.h"
#include "exchange/strat_block.h"
#include "soils/soil_editing.h"

namespace vantora {
namespace {

constexpr double kPiGreco = 3.14159265358979;

bool Editor(const PannelloTerreno& p) { return p.variante == VariantePannello::Editor; }

// Position of the list entry equal to the text; -1 when none is.
int PosizioneMetodo(const PannelloTerreno& p) {
    const auto& metodi = MetodiAdesione(p.variante);
    for (std::size_t i = 0; i < metodi.size(); ++i)
        if (metodi[i] == p.metodo) return static_cast<int>(i);
    // With -1 RegolaAdesione locks the alpha box but keeps its text, and ScriviPannelloInTerreno
    // leaves the record's method number as it was.
    return -1;
}

// Overwrites the mark instead of adding to it, so a condition has to cover negative values itself
// or it would clear the mark the negative test has just set.
void Condizione(PannelloTerreno& p, int casella, bool valida) { p.rossa[casella] = !valida; }

void Etichetta(PannelloTerreno& p, int casella, bool abilitata) {
    p.etichettaAbilitata[kEtichettaCasella[casella]] = abilitata;
}

bool Inglese() { return Mod.LinguaInglese != 0; }

// Every box whose text reads as a number keeps it as the one to show again.
void Ricorda(PannelloTerreno& p) {
    for (int i = 0; i < kNumeroCaselle; ++i)
        if (NumeroDigitato(p.testo[i])) p.accettato[i] = p.testo[i];
}

}  // namespace

// Position 0 must stay "Utente": the rock rule selects it by index and RegolaAdesione takes it to
// mean a typed alpha. The first five positions agree in both lists, so a stored number 0 to 4
// names the same method in either window, while 5 exists in the editor alone.
const std::vector<std::string>& MetodiAdesione(VariantePannello variante) {
    static const std::vector<std::string> editor{"Utente", "Caquot", "Meyerhof", "Whitaker", "Woodward",
                                                 "Viggiani e altri"};
    static const std::vector<std::string> database{"Utente", "Caquot", "Meyerhof", "Whitaker", "Woodward"};
    return variante == VariantePannello::Editor ? editor : database;
}

int DecimaliCasella(VariantePannello variante, int casella) {
    static constexpr std::array<int, kNumeroCaselle> decimali{6, 6, 1, 3, 3, 3, 3, 3, 0, 0, 2};
    // The database window shows phi without decimals, so a soil with phi 32.5 loses its half
    // degree in that box.
    if (casella == kCasellaPhi && variante == VariantePannello::Database) return 0;
    return decimali.at(static_cast<std::size_t>(casella));
}

std::string TestoCasella(VariantePannello variante, int casella, Single valore) {
    return FormattaNumero(valore, DecimaliCasella(variante, casella));
}

std::optional<double> AlfaMetodo(VariantePannello variante, Long metodo, Single x) {
    // The size of the variant's list is the upper limit, so method 5 gets through for the editor
    // (six entries) and gives nothing for the database (five).
    if (metodo <= 0 || metodo >= static_cast<Long>(MetodiAdesione(variante).size())) return std::nullopt;
    const double v = x;
    switch (metodo) {
        // Falls from 1 at x = 0 towards 1/7; x = 10 gives 200 / 800 = 0.25.
        case 1: return (100 + v * v) / (100 + 7 * v * v);
        case 2:
            if (v <= 5) return 1 - 0.1 * v;
            // Joins its neighbours without a step: at x = 5 both formulas give 0.5, and at x = 100
            // this one reaches the constant 0.025.
            if (v <= 100) return 0.525 - 0.005 * v;
            return 0.025;
        case 3:
            // This method and the next two are step tables whose upper limits belong to the band:
            // here x = 5 still gives 0.8 and anything just above it 0.6.
            if (v <= 2.5) return 0.9;
            if (v <= 5) return 0.8;
            if (v <= 7.5) return 0.6;
            return 0.4;
        case 4:
            if (v <= 4) return 0.9;
            if (v <= 8) return 0.6;
            if (v <= 12) return 0.5;
            if (v <= 20) return 0.4;
            return 0.3;
        case 5:
            if (v <= 5) return 1.0;
            if (v <= 10) return 0.7;
            if (v <= 15) return 0.5;
            if (v <= 20) return 0.4;
            return 0.3;
        default: return std::nullopt;
    }
}

Single NuDaPhi(Single phiGradi) {
    // The sine is taken in double and K0 is then cut to single before nu is formed, which can
    // affect the last digits. Phi 30 gives K0 0.5 and nu 0.333; phi 0 gives K0 1 and nu 0.5, the
    // highest value the nu box admits.
    const Single k0 = static_cast<Single>(1 - std::sin(static_cast<double>(phiGradi) * kPiGreco / 180));
    return static_cast<Single>(static_cast<double>(k0) / (1 + static_cast<double>(k0)));
}

Single EDaEed(Single eed, Single nu) {
    const double n = nu;
    // With nu 0.25 the factor is (0.75 - 0.125) / 0.75, so Eed 100 gives about 83.33. The factor
    // falls to 0 at nu 0.5, and nu 1 would divide by zero; RegolaEAutomatico does not call this
    // while nu is red.
    return static_cast<Single>(static_cast<double>(eed) * ((1 - n) - 2 * n * n) / (1 - n));
}

Single PannelloTerreno::Valore(int casella) const { return ValoreNumerico(testo.at(static_cast<std::size_t>(casella))); }

bool PannelloTerreno::QualcheRossa() const {
    for (bool r : rossa)
        if (r) return true;
    return false;
}

namespace {

// The moduli (Eed, E) beyond their physical range: a slip in the units
// that would make every settlement 0.
bool ModuloFuoriIntervallo(const PannelloTerreno& p, int i) {
    if (i != kCasellaEed && i != kCasellaE) return false;
    const Single v = p.Valore(i);
    // Negative moduli are left out on purpose of the result: they are marked by the negative test,
    // and ScriviPannelloInTerreno uses this answer to choose the message that names the range.
    return v >= 0 && !NelIntervallo(kIntervalloModuloTerreno, v);
}

}  // namespace

// The variant, the selected soil and the loading and inspection flags are left alone, because they
// describe the window and not the soil shown.
void SvuotaPannello(PannelloTerreno& p) {
    p.nome.clear();
    p.nomeAbilitato = false;
    for (int i = 0; i < kNumeroCaselle; ++i) {
        p.testo[i].clear();
        p.accettato[i].clear();
        p.rossa[i] = false;
        p.abilitata[i] = false;
        p.etichettaAbilitata[i] = false;
    }
    p.comportamento = -1;
    p.opzioniAbilitate = false;
    p.attritoNegativo = p.attritoAbilitato = false;
    p.eAuto = p.eAutoAbilitato = false;
    p.nuAuto = p.nuAutoAbilitato = false;
    p.metodo.clear();
    p.metodoAbilitato = false;
    p.cursoreRetino = 0;
    p.applicaAbilitato = false;
}

void MostraTerreno(PannelloTerreno& p, const Terreno& t) {
    if (!p.ispezione) {
        p.nomeAbilitato = true;
        p.applicaAbilitato = true;
        p.opzioniAbilitate = true;
        p.attritoAbilitato = p.eAutoAbilitato = p.nuAutoAbilitato = p.metodoAbilitato = true;
        for (int i = 0; i < kNumeroCaselle; ++i) {
            p.abilitata[i] = true;
            p.etichettaAbilitata[i] = true;
            p.rossa[i] = false;
        }
    }
    p.nome = t.Nome.rifilato();
    // The record counts hatches from 1 and the slider from 0, so 3 becomes 2. Values outside 1 to
    // 7 are clamped: 0 shows as position 0 and would be written back as 1.
    p.cursoreRetino = std::min<Long>(6, std::max<Long>(0, t.Retino - 1));
    p.caricamento = true;
    p.comportamento = (t.Comportamento >= 1 && t.Comportamento <= 3) ? static_cast<int>(t.Comportamento - 1) : -1;
    // Has to be cleared before the behaviour rule runs below, since RegolaComportamento returns
    // early while this flag is set and would neither judge nor enable the boxes.
    p.caricamento = false;
    p.attritoNegativo = t.AttritoNegativo != 0;
    // Both automatic flags are assigned directly, not through the Imposta functions, so the stored
    // nu and E are what the boxes are filled with instead of freshly derived values.
    p.eAuto = t.EAuto != 0;
    p.nuAuto = t.NuAuto != 0;
    if (!p.ispezione) {
        p.abilitata[kCasellaE] = !p.eAuto;
        p.abilitata[kCasellaNu] = !p.nuAuto;
    }
    const std::array<Single, kNumeroCaselle> valori{t.Gamma, t.GammaSat, t.Phi, t.C, t.Cu, t.Eed,
                                                    t.Nu,    t.E,        t.RQD, t.Dr, t.Alfa};
    for (int i = 0; i < kNumeroCaselle; ++i) p.testo[i] = TestoCasella(p.variante, i, valori[i]);
    const auto& metodi = MetodiAdesione(p.variante);
    // A number the variant does not list, such as 5 in the database window, leaves the method text
    // empty; PosizioneMetodo then answers -1.
    p.metodo = (t.MetodoAdesione >= 0 && t.MetodoAdesione < static_cast<Long>(metodi.size()))
                   ? metodi[static_cast<std::size_t>(t.MetodoAdesione)]
                   : std::string();
    if (!p.ispezione) p.abilitata[kCasellaAlfa] = t.MetodoAdesione == 0;
    if (p.comportamento >= 0) RegolaComportamento(p, p.comportamento);
    for (int i = 0; i < kNumeroCaselle; ++i) p.accettato[i] = p.testo[i];
}

std::string LasciaCasella(PannelloTerreno& p, int i) {
    if (!p.abilitata.at(static_cast<std::size_t>(i))) return {};
    const std::optional<double> numero = NumeroDigitato(p.testo[i]);
    // Finiteness is tested after narrowing to single: a number too large for that type would
    // become infinite, so it is refused like a word.
    if (!numero || !std::isfinite(static_cast<Single>(*numero))) {
        // Nothing typed (an empty box left empty): nothing to refuse.
        if (p.testo[i] == p.accettato[i]) return {};
        const std::string digitato = p.testo[i];
        p.testo[i] = p.accettato[i];
        return CampoNonValido(DidascaliaCasella(i), digitato, AmmessoCasella(p, i));
    }
    const Single v = static_cast<Single>(*numero);
    // Normalising comes before the range test because ModuloFuoriIntervallo parses the text again.
    // "0.5" typed for c becomes "0.500".
    p.testo[i] = TestoCasella(p.variante, i, v);
    p.rossa[i] = v < 0 || (i == kCasellaNu && v > 0.5f) || ModuloFuoriIntervallo(p, i);
    if (p.comportamento >= 0) {
        // Red as "Applica" finds it: the rules of the behaviour (a drained
        // soil's friction angle above 0, no zero weight, ...) judged on a
        // copy, so that no other box changes on leaving this one.
        PannelloTerreno regola = p;
        RegolaComportamento(regola, p.comportamento);
        p.rossa[i] = p.rossa[i] || regola.rossa[i];
    }
    // The marks are settled by now, which matters because these handlers look at them to decide
    // between deriving a value and showing zero. A change of phi reaches E as well, since
    // RegolaNuAutomatico runs the E rule when that is automatic too.
    switch (i) {
        case kCasellaPhi:
            if (p.nuAuto) RegolaNuAutomatico(p);
            break;
        case kCasellaC:
        case kCasellaCu: RegolaAdesione(p); break;
        case kCasellaEed:
        case kCasellaNu:
            if (p.eAuto) RegolaEAutomatico(p);
            break;
        default: break;
    }
    Ricorda(p);
    return {};
}

std::string DidascaliaCasella(int i) {
    const DidascaliePannello d = DidascalieTerreno(Inglese());
    return d.etichette[static_cast<std::size_t>(kEtichettaCasella.at(static_cast<std::size_t>(i)))];
}

// These limits repeat in words what RegolaComportamento enforces, so a change to a condition there
// needs the matching change here.
std::string AmmessoCasella(const PannelloTerreno& p, int i) {
    const bool en = Inglese();
    const std::string daZero = en ? "allowed from 0" : "ammesso da 0";
    const std::string oltreZero = en ? "allowed above 0" : "ammesso oltre 0";
    const auto oltreZeroFino = [en](const std::string& massimo) {
        return (en ? "allowed above 0 up to " : "ammesso oltre 0 fino a ") + massimo;
    };
    const auto daZeroA = [en](const std::string& massimo) {
        return (en ? "allowed from 0 to " : "ammesso da 0 a ") + massimo;
    };
    // The upper bound is written out as text and does not follow kIntervalloModuloTerreno, so a
    // change to that range must be carried over by hand.
    const std::string moduloMassimo = "1000000 daN/cm2";
    // With no behaviour selected (-1) both flags are false and the limits quoted are those of a
    // drained soil.
    const bool nonDrenato = p.comportamento == 0, roccia = p.comportamento == 2;
    switch (i) {
        case kCasellaGamma:
        case kCasellaGammaSat: return oltreZero;
        case kCasellaPhi: return nonDrenato ? daZero : oltreZero;
        case kCasellaCu: return nonDrenato ? oltreZero : daZero;
        case kCasellaEed: return roccia ? daZeroA(moduloMassimo) : oltreZeroFino(moduloMassimo);
        case kCasellaNu: return oltreZeroFino("0.5");
        case kCasellaE: return oltreZeroFino(moduloMassimo);
        case kCasellaRQD: return roccia ? oltreZeroFino("100") : daZero;
        case kCasellaDr:
            if (roccia) return daZero;
            return nonDrenato ? daZeroA("100") : oltreZeroFino("100");
        default: return daZero;  // c, alpha
    }
}

// Works in a fixed order: enabling and flags first, then alpha, then the red marks, because the
// negative test depends on which boxes are enabled. The option itself is stored even when loading
// or a database inspection stops the rest.
void RegolaComportamento(PannelloTerreno& p, int k) {
    if (k < 0 || k > 2) return;
    p.comportamento = k;
    if (p.caricamento) return;
    if (!Editor(p) && p.ispezione) return;
    const bool nonDrenato = k == 0, drenato = k == 1, roccia = k == 2;

    // 2. Enabling by behaviour.
    p.attritoAbilitato = !roccia;
    Etichetta(p, kCasellaPhi, !nonDrenato);
    // The editor locks phi for an undrained soil; the database window greys the caption and still
    // lets the box be edited.
    p.abilitata[kCasellaPhi] = !nonDrenato || !Editor(p);
    Etichetta(p, kCasellaC, !nonDrenato);
    p.abilitata[kCasellaC] = true;
    Etichetta(p, kCasellaCu, nonDrenato);
    p.abilitata[kCasellaCu] = true;
    Etichetta(p, kCasellaEed, !roccia);
    p.abilitata[kCasellaEed] = true;
    Etichetta(p, kCasellaRQD, roccia);
    p.abilitata[kCasellaRQD] = true;
    Etichetta(p, kCasellaDr, !roccia);
    p.abilitata[kCasellaDr] = true;
    if (roccia) {
        p.eAutoAbilitato = false;
        ImpostaEAutomatico(p, false);
    } else {
        p.eAutoAbilitato = true;
    }
    if (drenato) {
        p.nuAutoAbilitato = true;
    } else {
        p.nuAutoAbilitato = false;
        ImpostaNuAutomatico(p, false);
    }
    if (roccia) {
        // Rock takes alpha as typed: choosing entry 0 makes RegolaAdesione below unlock the alpha
        // box, while the list itself is locked.
        p.metodo = MetodiAdesione(p.variante)[0];
        p.metodoAbilitato = false;
    } else {
        p.metodoAbilitato = true;
    }

    // 3. Alpha.
    RegolaAdesione(p);

    // 4. Negative values.
    for (int i = 0; i < kNumeroCaselle; ++i) {
        // A disabled box loses its mark, since the user could not correct it, except alpha: its
        // mark was set by RegolaAdesione just before and would be lost here.
        if (p.abilitata[i])
            p.rossa[i] = p.Valore(i) < 0;
        else if (i != kCasellaAlfa)
            p.rossa[i] = false;
    }

    // 5. Rules of the behaviour.
    const auto nu = [&] { Condizione(p, kCasellaNu, p.Valore(kCasellaNu) >= 0 && p.Valore(kCasellaNu) <= 0.5f); };
    // Zero is refused as well as anything above 100, so 100 passes and 0 turns red.
    const auto entro100 = [&](int c) { Condizione(p, c, p.Valore(c) > 0 && p.Valore(c) <= 100); };
    if (nonDrenato) {
        // The phi box is locked in the editor, so a leftover such as 25 has to be zeroed here or
        // it would be written into the record.
        if (Editor(p) && p.Valore(kCasellaPhi) > 0) p.testo[kCasellaPhi] = "0.00";
        Condizione(p, kCasellaCu, p.Valore(kCasellaCu) > 0);
        Condizione(p, kCasellaEed, p.Valore(kCasellaEed) > 0);
        nu();
        // No run reads the relative density of an undrained soil (its
        // friction angle is 0): 0 stands for a value not given.
        Condizione(p, kCasellaDr, p.Valore(kCasellaDr) >= 0 && p.Valore(kCasellaDr) <= 100);
    } else if (drenato) {
        Condizione(p, kCasellaPhi, p.Valore(kCasellaPhi) > 0);
        Condizione(p, kCasellaEed, p.Valore(kCasellaEed) > 0);
        nu();
        entro100(kCasellaDr);
    } else {
        // Rock checks RQD where the drained case checks Dr, and it does not require Eed above
        // zero.
        Condizione(p, kCasellaPhi, p.Valore(kCasellaPhi) > 0);
        nu();
        entro100(kCasellaRQD);
    }

    // 6. Values that may not be zero.
    for (int c : {kCasellaGamma, kCasellaGammaSat, kCasellaNu, kCasellaE})
        if (!p.rossa[c]) p.rossa[c] = p.Valore(c) == 0;

    // 7. Moduli within their physical range.
    for (int c : {kCasellaEed, kCasellaE})
        if (p.abilitata[c] || (c == kCasellaE && p.eAuto)) p.rossa[c] = p.rossa[c] || ModuloFuoriIntervallo(p, c);
    Ricorda(p);
}

void RegolaAdesione(PannelloTerreno& p) {
    const int metodo = PosizioneMetodo(p);
    if (metodo == 0) {
        p.abilitata[kCasellaAlfa] = true;
        p.rossa[kCasellaAlfa] = false;
        return;
    }
    p.abilitata[kCasellaAlfa] = false;
    // Either cohesion being red blocks alpha, although the formula below reads just one of them.
    // The mark is needed because an alpha of 0.00 is not refused by the zero test in
    // RegolaComportamento.
    if (p.rossa[kCasellaC] || p.rossa[kCasellaCu]) {
        p.rossa[kCasellaAlfa] = true;
        p.testo[kCasellaAlfa] = "0.00";
        return;
    }
    p.rossa[kCasellaAlfa] = false;
    // An undrained soil uses cu, the others c. With cu 0.5 the argument is 5, for which Meyerhof
    // gives 0.5 and the box shows "0.50".
    const Single x = 10.0f * (p.comportamento == 0 ? p.Valore(kCasellaCu) : p.Valore(kCasellaC));
    const auto alfa = AlfaMetodo(p.variante, metodo, x);
    // A method the list does not hold gives no value: the box keeps its text.
    if (alfa) p.testo[kCasellaAlfa] = FormattaNumero(*alfa, 2);
    Ricorda(p);
}

void RegolaNuAutomatico(PannelloTerreno& p) {
    if (Editor(p)) {
        // In the editor an automatic nu needs a selected soil, so without one the tick is taken
        // back; the database window instead ignores the call while the check box is disabled.
        if (p.terrenoSelezionato < 1) {
            p.nuAuto = false;
            return;
        }
    } else if (!p.nuAutoAbilitato) {
        return;
    }
    // Clearing the flag hands the box back to the user with the last derived text still in it as
    // the starting value.
    if (!p.nuAuto) {
        p.rossa[kCasellaNu] = false;
        p.abilitata[kCasellaNu] = true;
        return;
    }
    if (p.rossa[kCasellaPhi]) {
        p.rossa[kCasellaNu] = true;
        p.testo[kCasellaNu] = "0.000";
    } else {
        p.rossa[kCasellaNu] = false;
        p.testo[kCasellaNu] = FormattaNumero(NuDaPhi(p.Valore(kCasellaPhi)), 3);
    }
    p.abilitata[kCasellaNu] = false;
    // Must come after nu's text and mark are set, because the E rule reads both.
    if (p.eAuto) RegolaEAutomatico(p);
    Ricorda(p);
}

void RegolaEAutomatico(PannelloTerreno& p) {
    if (Editor(p)) {
        if (p.terrenoSelezionato < 1) {
            p.eAuto = false;
            return;
        }
    } else if (!p.eAutoAbilitato) {
        return;
    }
    if (!p.eAuto) {
        p.rossa[kCasellaE] = false;
        p.abilitata[kCasellaE] = true;
        return;
    }
    if (p.rossa[kCasellaNu] || p.rossa[kCasellaEed]) {
        p.rossa[kCasellaE] = true;
        // The zero text keeps the failure visible later: RegolaComportamento clears the marks of
        // disabled boxes, and its zero test then turns E red again. The "0.000" of a failed nu
        // works the same way.
        p.testo[kCasellaE] = "0.000";
    } else {
        // Uses nu as rounded in its box. Eed 100 with nu "0.333" gives about 66.75, whereas an
        // exact third would give 66.67.
        p.testo[kCasellaE] = FormattaNumero(EDaEed(p.Valore(kCasellaEed), p.Valore(kCasellaNu)), 3);
        // Follows the assignment of the text because the range test parses the box, not the
        // computed number.
        p.rossa[kCasellaE] = ModuloFuoriIntervallo(p, kCasellaE);
    }
    p.abilitata[kCasellaE] = false;
    Ricorda(p);
}

void ImpostaNuAutomatico(PannelloTerreno& p, bool valore) {
    // Setting a flag to the value it already holds runs no handler, so deriving again under an
    // unchanged flag needs a direct call to the rule, as CampoNonRiprodotto makes.
    if (p.nuAuto == valore) return;
    p.nuAuto = valore;
    RegolaNuAutomatico(p);
}

void ImpostaEAutomatico(PannelloTerreno& p, bool valore) {
    if (p.eAuto == valore) return;
    p.eAuto = valore;
    RegolaEAutomatico(p);
}

namespace {

// Why box i is red: the value it is derived from is not valid, or what it
// admits.
std::string PercheRossa(const PannelloTerreno& p, int i) {
    const bool en = Inglese();
    if (i == kCasellaAlfa && PosizioneMetodo(p) != 0)
        return en ? "computed from the cohesion, which is not valid"
                  : "calcolato dalla coesione, che non \xc3\xa8 valida";
    if (i == kCasellaNu && p.nuAuto)
        return en ? "computed from the angle of friction, which is not valid"
                  : "calcolato dall'angolo di resistenza al taglio, che non \xc3\xa8 valido";
    // A derived E may also be red for its own value: a typed nu of 0.5 yields E 0 from valid
    // sources. The limits of the box are then the reason given.
    if (i == kCasellaE && p.eAuto && (p.rossa[kCasellaNu] || p.rossa[kCasellaEed]))
        return en ? "computed from the oedometric modulus and Poisson's ratio, not valid"
                  : "calcolato dal modulo edometrico e dal coefficiente di Poisson, non validi";
    return AmmessoCasella(p, i);
}

}  // namespace

bool ScriviPannelloInTerreno(PannelloTerreno& p, Terreno& t) {
    // Brings the marks up to date with the current texts before they decide on writing. Without a
    // selected behaviour the marks left by earlier edits decide.
    if (p.comportamento >= 0) RegolaComportamento(p, p.comportamento);
    // Checked ahead of the general list, so a modulus out of range gets its own message, and the
    // first one found ends the attempt.
    for (int c : {kCasellaEed, kCasellaE}) {
        // A modulus beyond its range is named with the range.
        if (!p.rossa[c] || !ModuloFuoriIntervallo(p, c)) continue;
        MostraMessaggio(FuoriIntervallo(kIntervalloModuloTerreno, p.Valore(c), c == kCasellaEed ? "Eed" : "E"),
                        TitoloAvviso(), Icona::Avviso);
        return false;
    }
    if (p.QualcheRossa()) {
        std::string testo = Inglese() ? "Values of the soil incorrectly defined."
                                      : "Valori del terreno non correttamente definiti.";
        for (int i = 0; i < kNumeroCaselle; ++i)
            if (p.rossa[i]) testo += "\n" + DidascaliaCasella(i) + ": \"" + p.testo[i] + "\" (" + PercheRossa(p, i) + ")";
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
        return false;
    }
    // Writing starts after both refusals, so a rejected panel leaves the record untouched and not
    // half updated.
    t.Retino = p.cursoreRetino + 1;
    t.AttritoNegativo = p.attritoNegativo ? 1 : 0;
    t.EAuto = p.eAuto ? 1 : 0;
    t.NuAuto = p.nuAuto ? 1 : 0;
    if (p.comportamento >= 0) t.Comportamento = p.comportamento + 1;
    // The box shows the name as the soil keeps it.
    p.nome = FormaNome(p.nome);
    t.Nome = p.nome;
    // The pointers must follow the box indices, in which Nu precedes E, because the loop below
    // pairs them with the texts by position.
    Single* campi[kNumeroCaselle] = {&t.Gamma, &t.GammaSat, &t.Phi, &t.C,  &t.Cu,  &t.Eed,
                                     &t.Nu,    &t.E,        &t.RQD, &t.Dr, &t.Alfa};
    // A box still reading what it shows for the soil's value keeps the value
    // whole: a soil held with more decimals than the box shows (read from a
    // soils file or a job) is not rounded by an Applica that did not touch it.
    for (int i = 0; i < kNumeroCaselle; ++i)
        if (p.testo[static_cast<std::size_t>(i)] != TestoCasella(p.variante, i, *campi[i])) *campi[i] = p.Valore(i);
    const int metodo = PosizioneMetodo(p);
    if (metodo >= 0) t.MetodoAdesione = metodo;
    return true;
}

std::string CampoAllOffset(std::size_t offset) {
    struct Campo {
        std::size_t inizio;
        const char* nome;
    };
    static constexpr Campo campi[] = {
        {0, "Codice"},           {4, "Nome"},      {44, "Comportamento"}, {48, "Gamma"},         {52, "GammaSat"},
        {56, "Phi"},             {60, "C"},        {64, "Cu"},            {68, "EAuto"},         {72, "E"},
        {76, "NuAuto"},          {80, "Nu"},       {84, "Eed"},           {88, "Riserva1"},      {92, "Riserva2"},
        {96, "Riserva3"},        {100, "Riserva4"}, {104, "Riserva5"},    {108, "Riserva6"},     {112, "RQD"},
        {116, "Retino"},         {120, "Dr"},      {124, "Alfa"},         {128, "RiservaBlocco1"}, {164, "AttritoNegativo"},
        {168, "MetodoAdesione"}, {172, "RiservaBlocco2"}};
    const char* nome = campi[0].nome;
    // The last entry starting at or before the offset wins, so the table has to stay in ascending
    // order. Offset 50 passes 48 but not 52 and answers "Gamma".
    for (const Campo& c : campi)
        if (offset >= c.inizio) nome = c.nome;
    return nome;
}

std::string CampoNonRiprodotto(const Terreno& t, VariantePannello variante) {
    static constexpr std::array<const char*, kNumeroCaselle> campi{"Gamma", "GammaSat", "Phi", "C",  "Cu",  "Eed",
                                                                   "Nu",    "E",        "RQD", "Dr", "Alfa"};
    PannelloTerreno p;
    p.variante = variante;
    // Stands in for a selected soil: with 0 the editor's automatic rules would clear the nu and E
    // flags and the comparison would fail.
    p.terrenoSelezionato = 1;
    MostraTerreno(p, t);
    if (p.comportamento < 0) return "Comportamento";
    // The derived values are derived again, as ticking their flag does.
    if (p.nuAuto) {
        // Derives E too when its flag is set, which is why the other branch handles an automatic E
        // alone.
        RegolaNuAutomatico(p);
    } else if (p.eAuto) {
        RegolaEAutomatico(p);
    }
    // Red boxes are reported before writing is tried, because ScriviPannelloInTerreno would answer
    // them with a message on screen.
    for (int i = 0; i < kNumeroCaselle; ++i)
        if (p.rossa[i]) return campi[static_cast<std::size_t>(i)];
    Terreno scritto = t;
    if (!ScriviPannelloInTerreno(p, scritto)) return "Comportamento";
    // Every value as its box reads it: a value the box shows rounded is not
    // reproduced, though an Applica that leaves the box alone keeps it.
    Single* letti[kNumeroCaselle] = {&scritto.Gamma, &scritto.GammaSat, &scritto.Phi, &scritto.C,
                                     &scritto.Cu,    &scritto.Eed,      &scritto.Nu,  &scritto.E,
                                     &scritto.RQD,   &scritto.Dr,       &scritto.Alfa};
    // Undoes the kept decimals: c 0.1234 shows as "0.123", is set to 0.123 here and is reported as
    // "C".
    for (int i = 0; i < kNumeroCaselle; ++i) *letti[i] = p.Valore(i);
    // Comparing stored bytes also catches what the panel altered without a red mark, such as a
    // clamped hatch or an automatic nu cleared for an undrained soil. The field with the lowest
    // offset is named, whatever the box order.
    const ByteTerreno prima = FormaMemorizzata(t);
    const ByteTerreno dopo = FormaMemorizzata(scritto);
    for (std::size_t i = 0; i < prima.size(); ++i)
        if (prima[i] != dopo[i]) return CampoAllOffset(i);
    return std::string();
}

std::string Codice000(Long codice) { return FormattaZeri(codice, 3); }

std::string TestoNodoTerreno(const Terreno& t) { return Codice000(t.Codice) + "  " + t.Nome.rifilato(); }

std::string TestoNodoTerreno(const Terreno& t, const Testo40& origine) {
    return TestoNodoTerreno(t) + " (" + origine.rifilato() + ")";
}

}  // namespace vantora
