#include "exchange/risu_geo.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/transaction.h"

namespace vantora {
namespace {

constexpr const char* kNomeFile = "RISU.GEO";

// The writer only reads the job: it takes the model, the settings and the
// results through these, so that a write into them does not compile there.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

bool Inglese() { return lavoro.LinguaInglese != 0; }

std::string PercorsoRisu() { return lavoro.CartellaScambio + kNomeFile; }

// True when `percorso` lies in the exchange folder of a launch, where the
// structural program reads "RISU.GEO" by its name in any case. Anywhere
// else the file is an ordinary output of the job.
bool NellaCartellaDiScambio(const std::string& percorso) {
    if (lavoro.ModoInterazione == 0) return false;
    const auto cartella = [](const std::string& p) {
        const std::filesystem::path c = std::filesystem::path(PercorsoDiSistema(p)).parent_path();
        return c.empty() ? std::filesystem::path(".") : c;
    };
    std::error_code ec;
    return std::filesystem::equivalent(cartella(percorso), cartella(PercorsoRisu()), ec) && !ec;
}

// Integer text without blanks.
std::string Intero(long long valore) { return std::to_string(valore); }

// A number as text with a blank in place of the sign when not negative and
// no blank after it (the form of the comment lines).
std::string ConSegno(long long valore) { return valore >= 0 ? " " + std::to_string(valore) : std::to_string(valore); }

const Elemento* ElementoSicuro(Long indice) {
    if (indice < 1 || indice > lavoro.Elementi.limite()) return nullptr;
    return &lavoro.Elementi[indice];
}

// The entry of a 0-based or 1-based list kept as std::vector; 0 outside it.
Long Voce(const std::vector<Long>& lista, Long posizione) {
    if (posizione < 0 || static_cast<std::size_t>(posizione) >= lista.size()) return 0;
    return lista[static_cast<std::size_t>(posizione)];
}

bool IniziaCon(const std::string& testo, std::string_view prefisso) {
    return testo.compare(0, prefisso.size(), prefisso) == 0;
}

template <typename T>
bool Ha(const Vettore<T>& v, Long i) {
    return i >= 0 && i <= v.limite();
}

// --- Writer -----------------------------------------------------------------

struct PuntoMancante {
    Long elemento = 0;
    std::string etichetta;
};

// Position of a combination column in CmbCedimenti; -1 when absent.
Long PosizioneCedimenti(Long colonna) {
    const Long n = std::min<Long>(lavoro.NumCmbCedimenti, static_cast<Long>(lavoro.CmbCedimenti.size()));
    for (Long j = 0; j < n; ++j)
        if (lavoro.CmbCedimenti[static_cast<std::size_t>(j)] == colonna) return j;
    return -1;
}

// The counted settlement points (label not "DIS") of each element, in the
// order of the table, gathered in one pass: the table holds them element by
// element, so the sort below is needed only for a table in another order.
class PuntiPerElemento {
public:
    explicit PuntiPerElemento(const Vettore<PuntoCedimento>& punti) {
        for (Long i = 1; i <= punti.limite(); ++i)
            if (!IniziaCon(punti[i].Etichetta.str(), "DIS")) voci_.push_back({punti[i].Elemento, i});
        const auto prima = [](const Voce& a, const Voce& b) { return a.elemento < b.elemento; };
        if (!std::is_sorted(voci_.begin(), voci_.end(), prima)) std::stable_sort(voci_.begin(), voci_.end(), prima);
        indici_.reserve(voci_.size());
        for (const Voce& v : voci_) indici_.push_back(v.indice);
    }
    std::span<const Long> Di(Long elemento) const {
        const auto da = std::lower_bound(voci_.begin(), voci_.end(), elemento,
                                         [](const Voce& v, Long e) { return v.elemento < e; });
        auto a = da;
        while (a != voci_.end() && a->elemento == elemento) ++a;
        const auto inizio = static_cast<std::size_t>(da - voci_.begin());
        return std::span<const Long>(indici_).subspan(inizio, static_cast<std::size_t>(a - da));
    }

private:
    struct Voce {
        Long elemento;
        Long indice;
    };
    std::vector<Voce> voci_;
    std::vector<Long> indici_;
};

// Shallow section. Returns the failed point that makes the means invalid,
// or nothing when the section was composed whole.
std::optional<PuntoMancante> SezioneSuperficiali(FileTesto& f) {
    f.Riga("//Dati fondazioni superficiali");
    f.Riga("//Numero di elementi sup.");
    f.Riga(CampoIntero(lavoro.NumeroElementiSup));
    const bool libero = impostazioni.MetodoCedimenti == 1;
    const auto& punti = risultati.PuntiCedimento;
    const PuntiPerElemento gruppi(punti);
    // The settlement column of each Winkler combination, once.
    std::vector<Long> colonne;
    for (Long k = 0; k < lavoro.NumCmbWinkOK; ++k) colonne.push_back(PosizioneCedimenti(Voce(lavoro.CmbWinkOK, k)));
    for (Long a = 1; a <= lavoro.NumeroElementiSup; ++a) {
        const Long e = Voce(lavoro.ElencoElementiSup, a);
        const Elemento* el = ElementoSicuro(e);
        f.Riga("//Elemento " + (el != nullptr ? el->Genere() : std::string()));
        f.Riga(CampoIntero(e));
        f.Riga("//index  Car. Netto medio  Ced. medio");

        // The element's counted points (the same for every combination).
        const std::span<const Long> contati = gruppi.Di(e);

        for (Long k = 0; k < lavoro.NumCmbWinkOK; ++k) {
            const Long j = colonne[static_cast<std::size_t>(k)];
            double pressioni = 0;
            double cedimenti = 0;
            Long n = 0;
            for (Long i : contati) {
                const PuntoCedimento& p = punti[i];
                const Long stato = Ha(p.CodiciErrore, 0) ? p.CodiciErrore[0] : 0;
                if (stato >= 1) return PuntoMancante{e, p.Etichetta.rifilato()};
                if (j < 0) continue;
                // A plinth point whose contact pressures failed in this
                // combination has no pressure and no settlement in it.
                if (IniziaCon(p.Tipo.str(), "PLN") && Ha(p.CodiciErrore, j + 1) && p.CodiciErrore[j + 1] > 1)
                    return PuntoMancante{e, p.Etichetta.rifilato()};
                const Vettore<Single>& ced = libero ? p.CedimentoLibero : p.Cedimento;
                if (j + 1 > p.CaricoNetto.righe() || p.CaricoNetto.colonne() < 1 || !Ha(ced, j + 1)) continue;
                pressioni += p.CaricoNetto(j + 1, 1);
                cedimenti += ced[j + 1];
                ++n;
            }
            const double pressione = n > 0 ? pressioni / n : 0.0;
            const double cedimento = n > 0 ? cedimenti / n : double{CedimentoMedioNonDisponibile};
            f.Zone({CampoIntero(k), CampoReale(pressione, 5), CampoReale(cedimento, 5)});
        }
    }
    return std::nullopt;
}

// Pile section: per element one line per Winkler combination, in the order
// of CmbWinkOK, so that the reader finds as many lines as combinations.
void SezionePali(FileTesto& f) {
    f.Riga("//Dati fondazioni profonde");
    f.Riga("//Numero di elementi prof.");
    f.Riga(CampoIntero(lavoro.NumeroElementiPali));
    static const RisultatoPali vuoto;
    for (Long p = 1; p <= lavoro.NumeroElementiPali; ++p) {
        const Long e = Voce(lavoro.ElencoElementiPali, p);
        const Elemento* el = ElementoSicuro(e);
        f.Riga("//Elemento " + Intero(el != nullptr ? el->Numero : 0) + "  -  " + NomeTipoPalo(e));
        f.Riga(CampoIntero(e));
        f.Riga("//index  Car. Netto medio  Ced. medio");
        const RisultatoPali& rp = Ha(risultati.RisultatiPali, p) ? risultati.RisultatiPali[p] : vuoto;
        const Long numComb = el != nullptr ? el->NumComb : 0;
        for (Long k = 0; k < lavoro.NumCmbWinkOK; ++k) {
            const Long c = Voce(lavoro.CmbWinkOK, k);
            double carichi = 0;
            double cedimenti = 0;
            Long nCarichi = 0;
            Long nCedimenti = 0;
            if (c >= 1 && c <= numComb) {
                for (Long m = 1; m <= rp.Pali.limite(); ++m) {
                    const RisultatoPalo& palo = rp.Pali[m];
                    if (Ha(palo.SforzoAssiale, c)) {
                        carichi += palo.SforzoAssiale[c];
                        ++nCarichi;
                    }
                    // A settlement not computed (-10000 mm) is left out.
                    if (Ha(palo.Cedimento, c) && palo.Cedimento[c] > -100.0f) {
                        cedimenti += palo.Cedimento[c];
                        ++nCedimenti;
                    }
                }
            }
            const double carico = nCarichi > 0 ? carichi / nCarichi : 0.0;
            // Held in mm, written in cm.
            const double cedimento =
                nCedimenti > 0 ? cedimenti / nCedimenti / 10.0 : double{CedimentoMedioNonDisponibile};
            f.Zone({CampoIntero(c), CampoReale(carico, 5), CampoReale(cedimento, 10)});
        }
    }
}

// --- Reader -----------------------------------------------------------------

struct SezioneLetta {
    bool letta = false;
    Long righeModello = 0;        // rows of the tables: the model's count
    Long conteggio = 0;           // the file's count
    std::vector<Long> elementi;   // 1-based (shallow section)
    std::vector<Single> carichi;  // conteggio x combinations, row by row
    std::vector<Single> cedimenti;
};

// Reads one element section (after its flag, on line `rigaFlag`).
SezioneLetta LeggiSezione(LettoreItem& r, long rigaFlag, Long righeModello, Long combinazioni, bool superficiale) {
    SezioneLetta s;
    s.letta = true;
    s.righeModello = righeModello;
    if (combinazioni < 1)
        r.ErroreRiga(rigaFlag,
                       Inglese() ? "no Winkler combination for the element values"
                                 : "nessuna combinazione di Winkler per i valori degli elementi");
    r.SaltaRiga();
    r.SaltaRiga();
    const long rigaConteggio = r.Riga();
    s.conteggio = r.LeggiLong();
    if (s.conteggio < 0 || s.conteggio > righeModello)
        r.ErroreRiga(rigaConteggio,
                       (Inglese() ? "number of elements " : "numero di elementi ") + Intero(s.conteggio) +
                           (Inglese() ? " outside 0.." : " fuori da 0..") + Intero(righeModello) +
                           (Inglese() ? " (elements of the model)" : " (elementi del modello)"));
    s.elementi.assign(1, 0);
    for (Long a = 1; a <= s.conteggio; ++a) {
        r.SaltaRiga();
        const long rigaIndice = r.Riga();
        const Integer indice = r.LeggiInteger();
        if (superficiale) {
            if (indice < 1 || indice > Mod.NumElementi || indice > Mod.Elementi.limite())
                r.ErroreRiga(rigaIndice,
                               (Inglese() ? "element index " : "indice di elemento ") + Intero(indice) +
                                   (Inglese() ? " not in the model" : " non presente nel modello"));
            s.elementi.push_back(indice);
        }
        r.SaltaRiga();
        for (Long k = 0; k < combinazioni; ++k) {
            (void)r.LeggiLong();
            s.carichi.push_back(r.LeggiSingle());
            s.cedimenti.push_back(r.LeggiSingle());
        }
    }
    return s;
}

void RiempiTabelle(const SezioneLetta& s, Long combinazioni, Matrice<Single>& carichi, Matrice<Single>& cedimenti) {
    carichi.ridimensiona(s.righeModello - 1, combinazioni - 1);
    cedimenti.ridimensiona(s.righeModello - 1, combinazioni - 1);
    std::size_t i = 0;
    for (Long a = 0; a < s.conteggio; ++a) {
        for (Long k = 0; k < combinazioni; ++k, ++i) {
            carichi(a, k) = s.carichi[i];
            cedimenti(a, k) = s.cedimenti[i];
        }
    }
}

std::optional<std::string> ContenutoRisu(const std::string& percorso) {
    if (auto dati = LeggiFileBinario(PercorsoDiSistema(percorso))) return dati;
    // The same name in another case, as a file copied between systems may have.
    if (auto nome = CercaFileSenzaMaiuscole(Mod.CartellaScambio, kNomeFile))
        return LeggiFileBinario(PercorsoDiSistema(Mod.CartellaScambio + *nome));
    return std::nullopt;
}

}  // namespace

std::string PercorsoRisuGeo() { return PercorsoRisu(); }

std::string TestoRisuGeoNienteDaScrivere(const std::string& percorso) {
    const bool presente = IdentitaDi(percorso).presente;
    if (Inglese())
        return "The advanced results file (" + percorso +
               ") was not written: it carries the settlements of the combinations valid for the Winkler constants, "
               "and none of the settlement combinations is." +
               (presente ? " The file already there was left as it was." : "");
    return "Il file dei risultati avanzati (" + percorso +
           ") non \xC3\xA8 stato scritto: riporta i cedimenti delle combinazioni valide per le costanti di Winkler, "
           "e nessuna delle combinazioni dei cedimenti lo \xC3\xA8." +
           (presente ? " Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era." : "");
}

std::string RisuGeoPresente() {
    if (lavoro.CartellaScambio.empty()) return {};
    if (const auto nome = CercaFileSenzaMaiuscole(lavoro.CartellaScambio, kNomeFile))
        return lavoro.CartellaScambio + *nome;
    return {};
}

std::string TestoRisuGeoPrecedente(const std::string& percorso) {
    if (Inglese())
        return "The advanced results file (" + percorso +
               ") was not written: it carries the settlements, and there are no settlement results. The file "
               "already there was left as it was: it holds the settlements of an earlier run, which the next launch "
               "in mode 4 (inter_winkiter) will read.";
    return "Il file dei risultati avanzati (" + percorso +
           ") non \xC3\xA8 stato scritto: riporta i cedimenti, e non ci sono risultati dei cedimenti. Il file gi\xC3\xA0 "
           "presente \xC3\xA8 rimasto com'era: riporta i cedimenti di un calcolo precedente, che il prossimo avvio nel "
           "modo 4 (inter_winkiter) legger\xC3\xA0.";
}

EsitoRisuGeo ScriviRisuGeo() { return ScriviRisuGeo(PercorsoRisu()); }

EsitoRisuGeo ScriviRisuGeo(const std::string& percorso) {
    CmbValideWinkler();
    if (lavoro.NumCmbWinkOK <= 0) {
        // Nothing to write: no success, so that no caller says a file was
        // written.
        EsitoRisuGeo r = Esito::Errore(TestoRisuGeoNienteDaScrivere(percorso));
        r.nienteDaScrivere = true;
        return r;
    }

    FileTesto f;
    f.Riga("//Versione");
    f.Riga(CampoIntero(1));
    f.Riga("//Numero di Cmb valide per K winkler");
    f.Riga(CampoIntero(lavoro.NumCmbWinkOK));
    const Long colonnaCalcolo = Voce(lavoro.CmbWinkOK, lavoro.CmbCalcoloWinkler - 1);
    CombElemento cmb;
    if (lavoro.CombElementi.righe() >= 1 && colonnaCalcolo >= 0 && colonnaCalcolo <= lavoro.CombElementi.colonne())
        cmb = lavoro.CombElementi(1, colonnaCalcolo);
    f.Riga("//Cmb di calcolo K winkler (n." + ConSegno(colonnaCalcolo) + " - " + NomeCombinazione(cmb.Tipo, cmb.Sisma) +
           ")");
    f.Riga(CampoIntero(lavoro.CmbCalcoloWinkler));
    f.Riga("//index  CmbWinkOK(index)");
    for (Long i = 0; i < lavoro.NumCmbWinkOK; ++i) f.Zone({CampoIntero(i), CampoIntero(Voce(lavoro.CmbWinkOK, i))});

    f.Riga(CampoIntero(lavoro.FlagCedimentiSup));
    if (lavoro.NumeroElementiSup > 0 && lavoro.FlagCedimentiSup == 1) {
        if (const auto mancante = SezioneSuperficiali(f)) {
            // The means of this pass are not valid: no file may carry them
            // to the next pass, not even the one of an earlier pass.
            bool eliminato = false;
            if (EsistePercorso(percorso)) {
                std::error_code ec;
                std::filesystem::remove(PercorsoDiSistema(percorso), ec);
                if (ec)
                    return Esito::Errore(percorso +
                                         (Inglese() ? ": the file of the previous pass could not be deleted ("
                                                    : ": impossibile eliminare il file del passo precedente (") +
                                         DescrizioneErrore(ec.value()) + ")");
                eliminato = true;
            }
            const Elemento* el = ElementoSicuro(mancante->elemento);
            std::string nome = el != nullptr ? el->Nome.rifilato() : std::string();
            if (nome.empty())
                nome = el != nullptr ? el->Genere() + " " + Intero(el->Numero) : Intero(mancante->elemento);
            std::string testo =
                Inglese() ? percorso + ": not written. The settlement point \"" + mancante->etichetta + "\" of " +
                                nome + " was not computed, so the mean settlements are not available."
                          : percorso + ": file non scritto. Il punto di cedimento \"" + mancante->etichetta + "\" di " +
                                nome + " non è stato calcolato: i cedimenti medi non sono disponibili.";
            if (eliminato)
                testo += Inglese() ? " The file of the previous pass was deleted."
                                   : " Il file del passo precedente è stato eliminato.";
            return Esito::Errore(testo);
        }
    }
    f.Riga(CampoIntero(lavoro.FlagCedimentiPali));
    if (lavoro.NumeroElementiPali > 0 && lavoro.FlagCedimentiPali == 1) SezionePali(f);
    return NellaCartellaDiScambio(percorso) ? SostituisciFileDiScambio(percorso, f.Contenuto())
                                            : SostituisciFile(percorso, f.Contenuto());
}

Esito LeggiRisuGeo() {
    Ris.CaricoNettoRisu.ridimensiona(0, 0);
    Ris.CedimentoRisu.ridimensiona(0, 0);
    Ris.MedieRisuSupLette = false;
    const std::string percorso = PercorsoRisu();
    try {
        const auto contenuto = ContenutoRisu(percorso);
        if (!contenuto)
            throw ErroreLettura(percorso, 0,
                                (Inglese() ? "cannot open the file" : "impossibile aprire il file") +
                                    MotivoNonApribile(PercorsoDiSistema(percorso)));
        const Long righe = static_cast<Long>(std::min<std::size_t>(DividiRighe(*contenuto).size(), 1u << 30));

        Transazione transazione;
        LettoreItem r(*contenuto, percorso);
        r.SaltaRiga();          // "//Versione"
        (void)r.LeggiLibero();  // the version: any is accepted
        r.SaltaRiga();
        const long rigaNumCmb = r.Riga();
        const Long numCmb = r.LeggiLong();
        // Each Winkler combination is a combination column of the model and
        // takes a line of the file.
        if (numCmb < 0 || numCmb > std::max<Long>(Mod.CombElementi.colonne(), 0) || numCmb > righe)
            r.ErroreRiga(rigaNumCmb,
                           (Inglese() ? "number of Winkler combinations " : "numero di combinazioni di Winkler ") +
                               Intero(numCmb) + (Inglese() ? " not valid" : " non valido"));
        r.SaltaRiga();
        const long rigaCalcolo = r.Riga();
        const Long cmbCalcolo = r.LeggiLong();
        if (numCmb > 0 && (cmbCalcolo < 1 || cmbCalcolo > numCmb))
            r.ErroreRiga(rigaCalcolo,
                           (Inglese() ? "calculation combination " : "combinazione di calcolo ") + Intero(cmbCalcolo) +
                               (Inglese() ? " outside 1.." : " fuori da 1..") + Intero(numCmb));
        r.SaltaRiga();
        std::vector<Long> cmbWinkOK;
        cmbWinkOK.reserve(static_cast<std::size_t>(numCmb) + 1);
        for (Long i = 0; i < numCmb; ++i) {
            (void)r.LeggiInteger();
            const long rigaColonna = r.Riga();
            const Integer colonna = r.LeggiInteger();
            if (colonna < 1 || colonna > Mod.CombElementi.colonne())
                r.ErroreRiga(rigaColonna,
                               (Inglese() ? "combination column " : "colonna di combinazione ") + Intero(colonna) +
                                   (Inglese() ? " not in the model" : " non presente nel modello"));
            cmbWinkOK.push_back(colonna);
        }
        cmbWinkOK.push_back(0);

        SezioneLetta superficiali;
        const Integer flagSup = r.LeggiInteger();
        const long rigaFlagSup = r.RigaUltimoItem();
        if (flagSup == 1) {
            if (Mod.NumeroElementiSup <= 0)
                r.ErroreRiga(rigaFlagSup,
                               Inglese() ? "the file holds shallow elements, the model none"
                                         : "il file contiene elementi superficiali, il modello nessuno");
            superficiali = LeggiSezione(r, rigaFlagSup, Mod.NumeroElementiSup, numCmb, true);
        }
        SezioneLetta pali;
        const Integer flagPali = r.LeggiInteger();
        const long rigaFlagPali = r.RigaUltimoItem();
        if (flagPali == 1 && Mod.NumeroElementiPali > 0)
            pali = LeggiSezione(r, rigaFlagPali, Mod.NumeroElementiPali, numCmb, false);

        // The whole file was read and checked: build the tables, then store
        // everything at once.
        Matrice<Single> caricoSup, cedimentoSup, caricoPali, cedimentoPali;
        if (superficiali.letta) RiempiTabelle(superficiali, numCmb, caricoSup, cedimentoSup);
        if (pali.letta) RiempiTabelle(pali, numCmb, caricoPali, cedimentoPali);
        Mod.CmbWinkOK = std::move(cmbWinkOK);
        Mod.NumCmbWinkOK = numCmb;
        Mod.CmbCalcoloWinkler = cmbCalcolo;
        if (superficiali.letta) {
            Ris.CaricoNettoRisu = std::move(caricoSup);
            Ris.CedimentoRisu = std::move(cedimentoSup);
            Ris.MedieRisuSupLette = true;
            Mod.NumeroElementiSup = superficiali.conteggio;
            Mod.ElencoElementiSup = std::move(superficiali.elementi);
        }
        if (pali.letta) {
            Ris.CaricoRisuPali = std::move(caricoPali);
            Ris.CedimentoRisuPali = std::move(cedimentoPali);
            Mod.NumeroElementiPali = pali.conteggio;
        }
        transazione.Conferma();
    } catch (const ErroreLettura& e) {
        Ris.CaricoNettoRisu.ridimensiona(0, 0);
        Ris.CedimentoRisu.ridimensiona(0, 0);
        return Esito::Errore(e.what());
    } catch (const std::exception& e) {
        Ris.CaricoNettoRisu.ridimensiona(0, 0);
        Ris.CedimentoRisu.ridimensiona(0, 0);
        return Esito::Errore(percorso + ": " + e.what());
    }
    return Esito::Ok();
}

std::string TestoRisuGeoAssente(const std::string& cartella) {
    if (Inglese())
        return "The exchange folder " + cartella +
               " holds no RISU.GEO file, with the mean net pressures and "
               "settlements of the previous pass.\r"
               "The file is written on leaving the geotechnical check (inter_geot), once the settlements have been "
               "calculated.\r"
               "Without it the Winkler constants cannot be calculated from the settlements.";
    return "Nella cartella di scambio " + cartella +
           " manca il file RISU.GEO, con i carichi netti e i cedimenti "
           "medi del passo precedente.\r"
           "Il file \xC3\xA8 scritto all'uscita dalla verifica geotecnica (inter_geot), quando sono stati calcolati "
           "i cedimenti.\r"
           "Senza di esso le costanti di Winkler non si possono calcolare dai cedimenti.";
}

}  // namespace vantora
