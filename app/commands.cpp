#include "app/commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/stored_forms.h"

namespace vantora {
namespace {

// Longest list of element names that the deleted-stratigraphy warning shows.
constexpr std::size_t kMassimoNomiAvviso = 20;

void AzzeraFlagPali() {
    Mod.FlagWinklerPali = 0;
    Mod.FlagPortanzaPali = 0;
    Mod.FlagCedimentiPali = 0;
}

Long ElementiPercorribili() { return std::clamp<Long>(Mod.NumElementi, 0, std::max<Long>(Mod.Elementi.limite(), 0)); }

// Layer `strato` of stratigraphy `id`; an empty layer outside the table, so
// that a header whose counts exceed the table compares consistently.
Strato StratoSicuro(Long id, Long strato) {
    if (id < 0 || strato < 0 || id > Mod.Strati.righe() || strato > Mod.Strati.colonne()) return Strato{};
    return Mod.Strati(id, strato);
}

std::string Numero(Long v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Stratigraphies in use before editing: distinct ids in element order, each
// with the header the stratigraphy itself holds (the element's copy only
// when its Id names none) and its layers 1..NumStrati. What the editor may
// have changed is the stratigraphy, not an element's copy of its header.
struct Istantanea {
    Stratigrafia testata;
    std::vector<Strato> strati;  // layers 1..NumStrati at 0..NumStrati - 1
};

std::vector<Istantanea> IstantaneaStratigrafie() {
    std::vector<Istantanea> elenco;
    const Long n = ElementiPercorribili();
    for (Long i = 1; i <= n; ++i) {
        const Stratigrafia& copia = Mod.Elementi[i].Strat;
        const bool gia = std::any_of(elenco.begin(), elenco.end(),
                                     [&](const Istantanea& x) { return x.testata.Id == copia.Id; });
        if (gia) continue;
        const Long pos = PosizioneStratigrafia(copia.Id);
        const Stratigrafia& s = pos >= 0 ? Mod.Stratigrafie[pos] : copia;
        Istantanea nuova;
        nuova.testata = s;
        for (Long k = 1; k <= s.NumStrati; ++k) nuova.strati.push_back(StratoSicuro(s.Id, k));
        elenco.push_back(std::move(nuova));
    }
    return elenco;
}

bool StratiUguali(const Istantanea& prima, Long id) {
    for (std::size_t k = 0; k < prima.strati.size(); ++k)
        if (!ConfrontaStrati(prima.strati[k], StratoSicuro(id, static_cast<Long>(k) + 1))) return false;
    return true;
}

void AvvisoElementiSpostati(const std::vector<std::string>& nomi, const Stratigrafia& prima) {
    const bool inglese = Mod.LinguaInglese != 0;
    std::string testo = inglese ? "The following elements used a deleted stratigraphy and have been assigned to "
                                  "the stratigraphy \""
                                : "I seguenti elementi usavano una stratigrafia eliminata e sono stati assegnati "
                                  "alla stratigrafia \"";
    testo += prima.Nome.rifilato();
    testo += "\":";
    const std::size_t mostrati = std::min(nomi.size(), kMassimoNomiAvviso);
    for (std::size_t i = 0; i < mostrati; ++i) testo += "\n" + nomi[i];
    if (nomi.size() > mostrati) {
        const std::string altri = Numero(static_cast<Long>(nomi.size() - mostrati));
        testo += inglese ? "\n... and " + altri + " more elements." : "\n... e altri " + altri + " elementi.";
    }
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
}

std::string NomeElemento(Long i) {
    std::string nome = Mod.Elementi[i].Nome.rifilato();
    if (nome.empty()) nome = (Mod.LinguaInglese != 0 ? "Element " : "Elemento ") + Numero(i);
    return nome;
}

// Copies the stratigraphy group of the edit copy into `e`: the header of the
// stratigraphy with the edit copy's Id. Nothing changes when no stratigraphy
// has that Id.
void AssegnaStratigrafia(Elemento& e) {
    const Long pos = PosizioneStratigrafia(Mod.CopiaElemento.Strat.Id);
    if (pos < 0) return;
    const Stratigrafia& s = Mod.Stratigrafie[pos];
    e.Strat.Id = Mod.CopiaElemento.Strat.Id;
    e.Strat.Nome = s.Nome;
    e.Strat.QuotaFalda = s.QuotaFalda;
    e.Strat.NumStrati = s.NumStrati;
    e.Strat.NumTerreni = s.NumTerreni;
}

// The property panel's edit copy follows the stratigraphies as edited: the
// current header of its stratigraphy when that still exists, otherwise the
// header of the element it was read from (already reconciled), otherwise
// `ripiego` (the first stratigraphy).
void RiallineaCopiaElemento(const Stratigrafia& ripiego) {
    Stratigrafia& c = Mod.CopiaElemento.Strat;
    const Long pos = PosizioneStratigrafia(c.Id);
    if (pos >= 0) {
        c = Mod.Stratigrafie[pos];
        return;
    }
    const Long e = Mod.ElementoCorrente;
    if (e >= 1 && e <= ElementiPercorribili() && PosizioneStratigrafia(Mod.Elementi[e].Strat.Id) >= 0) {
        c = Mod.Elementi[e].Strat;
        return;
    }
    c = ripiego;
}

void CopiaTipologiaEsecutiva(Elemento& e, const Elemento& c) {
    e.TipoPalo = c.TipoPalo;
    e.DatoPalo2 = c.DatoPalo2;
    e.TipoIniezione = c.TipoIniezione;
    e.TipoTerreno = c.TipoTerreno;
    e.DatoPalo1 = c.DatoPalo1;
}

void CopiaVincoli(Elemento& e, const Elemento& c) {
    e.SvincoloTesta = c.SvincoloTesta;
    e.VincoloPiedeRot = c.VincoloPiedeRot;
    e.VincoloPiedeOriz = c.VincoloPiedeOriz;
    e.VincoloPiedeVert = c.VincoloPiedeVert;
}

void CopiaMateriali(Elemento& e, const Elemento& c) {
    e.EPalo = c.EPalo;
    e.PesoPalo = c.PesoPalo;
}

void CopiaEfficienze(Elemento& e, const Elemento& c) {
    e.EffGruppoV = c.EffGruppoV;
    e.EffGruppoC = c.EffGruppoC;
    e.EffGruppoT = c.EffGruppoT;
}

void CopiaGeometriaPalo(Elemento& e, const Elemento& c) {
    e.TrattoSvettante = c.TrattoSvettante;
    e.DiametroBulbo = c.DiametroBulbo;
    e.LunghezzaBulbo = c.LunghezzaBulbo;
}

// One value an assign command writes, as the property panel checks it.
struct ValoreAssegnato {
    const char* nome;
    const char* nomeInglese;
    double valore;
    const IntervalloFisico* intervallo;  // nullptr: above 0, no upper bound
};

std::string NumeroBreve(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

// Why the group of `modo` of the reference `c` cannot be written: the first
// of its values that the property panel refuses for a pile (a length outside
// its range, a modulus, a weight, an efficiency or a group not above 0),
// named with the range it must lie in; empty when every value is one the
// panel takes. The pile group is checked when the command writes it.
std::string ValoreNonAmmesso(Integer modo, const Elemento& c) {
    const bool pali = modo == 0 ? Mod.RiferimentoPalo == 1 : modo >= 3;
    std::vector<ValoreAssegnato> valori;
    if (modo == 0 || modo == 1)
        valori.push_back({"profondit\xc3\xa0 della fondazione", "foundation depth", c.QuotaBase,
                          &kIntervalloLunghezzaElemento});
    if (pali && (modo == 0 || modo == 5)) {
        valori.push_back({kIntervalloModuloPalo.nome, kIntervalloModuloPalo.nomeInglese, c.EPalo,
                          &kIntervalloModuloPalo});
        valori.push_back({kIntervalloPesoPaloDigitato.nome, kIntervalloPesoPaloDigitato.nomeInglese, c.PesoPalo,
                          &kIntervalloPesoPaloDigitato});
    }
    if (pali && (modo == 0 || modo == 6)) {
        valori.push_back({"efficienza carico limite assiale", "axial limit load efficiency", c.EffGruppoV, nullptr});
        valori.push_back({"efficienza carico critico assiale", "axial critical load efficiency", c.EffGruppoC, nullptr});
        valori.push_back({"efficienza carico limite trasversale", "transverse limit load efficiency", c.EffGruppoT,
                          nullptr});
    }
    if (pali && (modo == 0 || modo == 7)) {
        valori.push_back({"tratto svettante", "free length", c.TrattoSvettante, &kIntervalloLunghezzaElemento});
        valori.push_back({"diametro del bulbo", "bulb diameter", c.DiametroBulbo, &kIntervalloLunghezzaElemento});
        valori.push_back({"lunghezza del bulbo", "bulb length", c.LunghezzaBulbo, &kIntervalloLunghezzaElemento});
    }
    if (modo == 8) valori.push_back({"gruppo di appartenenza", "pile group", static_cast<double>(c.Gruppo), nullptr});
    const bool inglese = Mod.LinguaInglese != 0;
    for (const ValoreAssegnato& v : valori) {
        const bool preso = v.intervallo != nullptr ? NelIntervallo(*v.intervallo, v.valore)
                                                   : std::isfinite(v.valore) && v.valore > 0;
        if (preso) continue;
        const std::string ammesso = v.intervallo != nullptr ? IntervalloAmmesso(*v.intervallo)
                                                            : (inglese ? "allowed above 0" : "ammesso oltre 0");
        const std::string valore =
            std::string(inglese ? v.nomeInglese : v.nome) + " = " + NumeroBreve(v.valore) + " (" + ammesso + ")";
        return inglese ? "The reference holds a value that the property panel does not accept:\n" + valore +
                             ".\nNo element has been changed."
                       : "Il riferimento contiene un valore che il pannello delle propriet\xc3\xa0 non accetta:\n" +
                             valore + ".\nNessun elemento \xc3\xa8 stato modificato.";
    }
    return {};
}

}  // namespace

StratigrafieModificate ModificaStratigrafie() {
    const std::vector<Istantanea> prima = IstantaneaStratigrafie();

    if (Serv().MostraEditorStratigrafieModale) Serv().MostraEditorStratigrafieModale();

    const Stratigrafia testata0 = Mod.Stratigrafie.limite() >= 0 ? Mod.Stratigrafie[0] : Stratigrafia{};
    const Long n = ElementiPercorribili();
    StratigrafieModificate cambiate;
    const auto cambiato = [&cambiate](const Elemento& e) {
        const std::string genere = e.Genere();
        if (genere == "PAL" || genere == "PLP")
            cambiate.pali = true;
        else
            cambiate.superficiali = true;
    };

    if (Mod.NumStratigrafie == 0 && testata0.NumTerreni == 0) {
        Mod.DatiCaricati = 0;
        MostraMessaggio("Non è stata definita alcuna stratigrafia!", TitoloAvviso(), Icona::Avviso);
        Stratigrafia vuota = testata0;
        vuota.Nome = "";
        // Only an element that stood on a stratigraphy has lost it: one that
        // already had the blank header (the job had none when the editor
        // opened) keeps its results.
        for (Long i = 1; i <= n; ++i) {
            if (ConfrontaStratigrafie(Mod.Elementi[i].Strat, vuota)) continue;
            Mod.Elementi[i].Strat = vuota;
            cambiato(Mod.Elementi[i]);
        }
        Mod.CopiaElemento.Strat = vuota;
        return cambiate;
    }

    Mod.DatiCaricati = 1;
    std::vector<std::string> spostati;
    for (const Istantanea& s : prima) {
        const Long id = s.testata.Id;
        const Long pos = PosizioneStratigrafia(id);
        if (pos >= 0) {
            // Still there: its elements follow the edited header; their
            // results are stale when the header or a layer changed.
            const Stratigrafia attuale = Mod.Stratigrafie[pos];
            const bool modificata = !ConfrontaStratigrafie(s.testata, attuale) || !StratiUguali(s, id);
            for (Long i = 1; i <= n; ++i) {
                if (Mod.Elementi[i].Strat.Id != id) continue;
                Mod.Elementi[i].Strat = attuale;
                if (modificata) cambiato(Mod.Elementi[i]);
            }
        } else {
            // Deleted: its elements move to the first stratigraphy.
            for (Long i = 1; i <= n; ++i) {
                if (Mod.Elementi[i].Strat.Id != id) continue;
                Mod.Elementi[i].Strat = testata0;
                cambiato(Mod.Elementi[i]);
                spostati.push_back(NomeElemento(i));
            }
        }
    }
    RiallineaCopiaElemento(testata0);
    if (!spostati.empty()) AvvisoElementiSpostati(spostati, testata0);
    return cambiate;
}

void AssegnaProprieta(Integer modo) {
    if (modo < 0 || modo > 10) return;

    if (modo == 9) {
        // Changes no element and marks every earlier result as not done.
        PreparaCalcoloPortanza();
        return;
    }

    if (Mod.RiferimentoProprieta >= 0) {
        // 0 is no reference at all, and an index beyond the elements names
        // none: nothing to copy, nothing changes.
        if (Mod.RiferimentoProprieta == 0 || Mod.RiferimentoProprieta > ElementiPercorribili()) return;
        Mod.CopiaElemento = Mod.Elementi[Mod.RiferimentoProprieta];
    }

    const Elemento& c = Mod.CopiaElemento;
    const Long n = ElementiPercorribili();
    // Only values the property panel takes are written: a reference that
    // holds another (a pile modulus of 0, say) changes no element, and the
    // user is told which value and why.
    bool selezione = false;
    for (Long i = 1; i <= n && !selezione; ++i) selezione = Mod.Elementi[i].Selezionato > 0;
    if (selezione) {
        const std::string rifiuto = ValoreNonAmmesso(modo, c);
        if (!rifiuto.empty()) {
            MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso);
            return;
        }
    }
    // Results go stale only when an element took another value: with no
    // element selected, or every selected one holding the reference's
    // values already, they stay as they are (the selection itself is no
    // input of any calculation).
    bool cambiato = false;
    for (Long i = 1; i <= n; ++i) {
        Elemento& e = Mod.Elementi[i];
        if (e.Selezionato <= 0) continue;
        const Elemento prima = e;
        switch (modo) {
            case 0:
                e.QuotaBase = c.QuotaBase;
                AssegnaStratigrafia(e);
                if (Mod.RiferimentoPalo == 1) {
                    CopiaTipologiaEsecutiva(e, c);
                    CopiaVincoli(e, c);
                    CopiaMateriali(e, c);
                    CopiaEfficienze(e, c);
                    CopiaGeometriaPalo(e, c);
                    e.VincoloTesta = c.VincoloTesta;
                }
                e.Selezionato = 0;
                break;
            case 1: e.QuotaBase = c.QuotaBase; break;
            case 2: AssegnaStratigrafia(e); break;
            case 3: CopiaTipologiaEsecutiva(e, c); break;
            case 4: CopiaVincoli(e, c); break;
            case 5: CopiaMateriali(e, c); break;
            case 6: CopiaEfficienze(e, c); break;
            case 7: CopiaGeometriaPalo(e, c); break;
            case 8: e.Gruppo = c.Gruppo; break;
            case 10: e.VincoloTesta = c.VincoloTesta; break;
            default: break;
        }
        Elemento confronto = e;
        confronto.Selezionato = prima.Selezionato;
        if (!(confronto == prima)) cambiato = true;
    }

    if (cambiato) {
        if (modo <= 2)
            AzzeraFlagCalcoli();
        else
            AzzeraFlagPali();
    }

    if (modo == 0 && Serv().DisegnaPianta) Serv().DisegnaPianta();
}

void EscludiTipologia(Integer tipo) {
    constexpr Integer vero = -1;
    constexpr Integer falso = 0;
    Integer* escludi[4] = {&Mod.EscludiTravi, &Mod.EscludiPlinti, &Mod.EscludiPlatee, &Mod.EscludiPali};
    Integer* solo[4] = {&Mod.SoloTravi, &Mod.SoloPlinti, &Mod.SoloPlatee, &Mod.SoloPali};

    if (tipo >= 0 && tipo <= 3) {
        for (int k = 0; k < 4; ++k) {
            *escludi[k] = k == tipo ? falso : vero;
            if (k != tipo) *solo[k] = falso;
        }
        return;
    }
    if (tipo != 4) return;

    for (Integer* s : solo) *s = falso;
    const bool tutte = std::all_of(std::begin(escludi), std::end(escludi), [](const Integer* e) { return *e != 0; });
    if (!tutte) return;
    const std::string testo = Mod.LinguaInglese != 0
                                  ? "All types of foundation have been excluded.\nInvalid operation!"
                                  : "Sono state escluse tutte le tipologie di fondazione.\nOperazione non valida!";
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
    for (Integer* e : escludi) *e = falso;
}

}  // namespace vantora
