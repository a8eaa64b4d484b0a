#include "report/results_text/esporta_csv.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/line_writer.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_profile.h"
#include "piles/capacity/status_messages.h"
#include "piles/capacity/vertical_limit_load.h"
#include "shallow/bearing/code_factors.h"

namespace vantora {
namespace {

// The export only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

namespace fs = std::filesystem;

constexpr double kPiGreco = 3.14159265358979;

bool Inglese() { return lavoro.LinguaInglese != 0; }

std::string N2(double v) { return FormattaNumero(v, 2); }

void Avviso(const std::string& testo) { MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso); }

std::string NomeElemento(const Elemento& el) {
    const std::string nome = el.Nome.rifilato();
    return nome.empty() ? el.Tipo.rifilato() + " " + std::to_string(el.Numero) : nome;
}

std::string NonScritto(const std::string& percorso) {
    return percorso + (Inglese() ? ": file not written. " : ": file non scritto. ");
}

// The soil layer at `quota` of element el: the first layer whose bottom
// (running sum of the thicknesses from the top) is at or below `quota`, or
// the next one when the bottom lies within 0.00001 cm of `limite`. Nothing
// when the stratigraphy has no such layer.
std::optional<Strato> StratoAllaQuota(const Elemento& el, Single quota, Single limite) {
    const Long id = el.Strat.Id, n = el.Strat.NumStrati;
    if (n < 1 || id < 0 || id > lavoro.Strati.righe() || n > lavoro.Strati.colonne()) return std::nullopt;
    Single fondo = 0;
    for (Long j = 1; j <= n; ++j) {
        fondo += lavoro.Strati(id, j).Spessore;
        if (fondo >= quota) {
            const Long scelto = std::fabs(fondo - limite) < 0.00001f ? j + 1 : j;
            if (scelto > n) return std::nullopt;
            return lavoro.Strati(id, scelto);
        }
    }
    return std::nullopt;
}

std::string TestoSemplice(std::string rtf) {
    const std::string par = "\\par ";
    while (rtf.size() >= par.size() && rtf.compare(rtf.size() - par.size(), par.size(), par) == 0)
        rtf.erase(rtf.size() - par.size());
    return Rifila(rtf);
}

enum class Scrittura { Scritto, NonComposto, Fallito };

// The files of one export, replaced together or not at all.
InsiemeDiFile* insiemeCsv = nullptr;

Scrittura Scrivi(const std::string& percorso, const FileTesto& f) {
    Esito esito = SostituisciFile(percorso, f.Contenuto());
    if (esito.ok) return Scrittura::Scritto;
    if (esito.messaggio.empty()) esito.messaggio = NonScritto(percorso);
    if (insiemeCsv != nullptr) esito = insiemeCsv->Annulla(esito);
    MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Critico);
    return Scrittura::Fallito;
}

Scrittura FilePali(const std::string& percorso) {
    const Long e = lavoro.ElencoElementiPali.size() > 1 ? lavoro.ElencoElementiPali[1] : 0;
    if (e < 1 || e > lavoro.Elementi.limite()) return Scrittura::NonComposto;
    const Elemento& el = lavoro.Elementi[e];
    const std::string nome = NomeElemento(el);
    const std::string elemento = (Inglese() ? "element " : "elemento ") + nome;
    if (el.DiametroPalo == 0 || el.LunghezzaPalo == 0) {
        Avviso(NonScritto(percorso) + (Inglese() ? "Pile diameter or length zero in " : "Diametro o lunghezza del palo nulli nell'") + elemento + ".");
        return Scrittura::NonComposto;
    }
    const Single punta = el.QuotaBase + el.LunghezzaPalo;
    const std::optional<Strato> strato = StratoAllaQuota(el, el.QuotaBase, punta);
    if (!strato) {
        Avviso(NonScritto(percorso) +
               (Inglese() ? "No soil layer at the pile depth of " : "Nessuno strato di terreno alla quota del palo dell'") +
               elemento + ".");
        return Scrittura::NonComposto;
    }
    ProfiloPaloLavoro profilo;
    const PortanzaVerticale pv = CalcolaPortanzaVerticale(profilo, e, el.DiametroPalo, el.DiametroBulbo);
    if (pv.Stato == 7 || pv.Stato == 8) {
        Avviso(NonScritto(percorso) + elemento + ": " + TestoSemplice(TestoStatoElementoPalo(pv.Stato)));
        return Scrittura::NonComposto;
    }
    if (pv.Stato == 17 || pv.Stato == 18 || pv.Stato == 19)
        Avviso(percorso + ", " + elemento + ": " + TestoSemplice(TestoStatoElementoPalo(pv.Stato)));

    const Single z = -(el.QuotaBase + el.LunghezzaPalo) / 100.0f;
    const int tp = el.TipoPalo == 1 ? 1 : (el.TipoPalo == 2 || el.TipoPalo == 3) ? 2 : 0;
    const Single cub = 100.0f * strato->Terreno.Cu;
    const Single cus = 100.0f * strato->Terreno.C;
    const Single qb = 100.0f * pv.PortataUnitaria;
    const double superficie = kPiGreco * el.DiametroPalo * el.LunghezzaPalo;
    const Single qsc100 = 100.0f * (pv.Qs + pv.Qn);
    const Single qst100 = 100.0f * pv.Qs;
    const double qsc = qsc100 / superficie;
    const double qst = qst100 / superficie;

    std::string kw = "0.01";
    if (lavoro.FlagWinklerPali == 1 && risultati.WinklerPali.limite() >= 1) {
        const WinklerPalo& w = risultati.WinklerPali[1];
        if (ProfiloNonConservato(w)) {
            Avviso(percorso + ", " + elemento +
                   (Inglese() ? ": the Winkler constants along the pile were not kept in the project archive; KW "
                                "written as 0.01."
                              : ": le costanti di Winkler lungo il palo non sono state conservate nell'archivio del "
                                "progetto; KW scritto come 0.01."));
        } else if (w.NumPunti > 0) {
            double somma = 0;
            for (Long j = 1; j <= w.NumPunti; ++j) somma += w.KOrizzontale[j];
            kw = N2(somma / w.NumPunti);
        }
    }
    const std::string csi = N2(impostazioni.FattoreCorrelazioneAssiale);
    FileTesto f;
    f.Riga("LIVELLO;Z;TP;TS;NS;CUB;CUS;QB;QSC;QST;QTR;CSI_MID;CSI_MIN;KW");
    f.Riga(";[m];;;;[kPa];[kPa];[kPa];[kPa];[kPa];[kPa];;;[daN/cm3]");
    f.Riga("0;" + N2(z) + ";" + std::to_string(tp) + ";1;1;" + N2(cub) + ";" + N2(cus) + ";" + N2(qb) + ";" + N2(qsc) +
           ";" + N2(qst) + ";1.00;" + csi + ";" + csi + ";" + kw);
    return Scrivi(percorso, f);
}

Scrittura FileSuperficiali(const std::string& percorso, int livello) {
    const Long e = lavoro.ElencoMacroElementi.size() > 1 ? lavoro.ElencoMacroElementi[1] : 0;
    if (e < 1 || e > lavoro.Elementi.limite()) return Scrittura::NonComposto;
    const Elemento& el = lavoro.Elementi[e];
    const std::string elemento = (Inglese() ? "element " : "elemento ") + NomeElemento(el);
    const std::optional<Strato> strato = StratoAllaQuota(el, el.QuotaBase, el.QuotaBase);
    if (!strato) {
        Avviso(NonScritto(percorso) +
               (Inglese() ? "No soil layer at the foundation base of " : "Nessuno strato di terreno alla quota di base dell'") +
               elemento + ".");
        return Scrittura::NonComposto;
    }
    const bool platea = el.Genere() == "PLT";
    Long m = 0;
    if (platea) {
        for (Long p = 1; p <= lavoro.MacroPlatee.limite() && m == 0; ++p)
            if (lavoro.MacroPlatee[p].NumPlatea == el.NumMacroPlatea) m = p;
        if (m == 0) {
            Avviso(NonScritto(percorso) + (Inglese() ? "The mat of " : "La platea dell'") + elemento +
                   (Inglese() ? " is not in the list of mats." : " non è nell'elenco delle platee."));
            return Scrittura::NonComposto;
        }
    }
    Single qs = 0, qe = 0;
    if (lavoro.FlagPortanzaSup == 1) {
        const Matrice<CombElemento>& comb = platea ? lavoro.CombMacroPlatee : lavoro.CombElementi;
        const Long riga = platea ? m : e;
        const auto& ris = risultati.RisultatiPortanza;
        const Long n = std::min<Long>(lavoro.NumCmbValidePortanza, static_cast<Long>(lavoro.CmbValidePortanza.size()));
        for (Long k = 0; k < n; ++k) {
            const Long c = lavoro.CmbValidePortanza[static_cast<std::size_t>(k)];
            if (c < 0 || riga > comb.righe() || c > comb.colonne() || e > ris.righe() || c > ris.colonne()) continue;
            const CombElemento& ce = comb(riga, c);
            Single fs = 0, fp = 0;
            Long sismica = 0;
            FattoriParzialiCmb(ce.Tipo, ce.Sisma, fs, fp, sismica);
            const Single q = ris(e, c).Qlim;
            if (sismica == 0) {
                if (qs < q) qs = q;
            } else {
                const Single fq = fp * q;
                if (qe < fq) qe = fq;
            }
        }
    }
    double kw = 0;
    if (lavoro.FlagWinklerSup == 1 && e <= risultati.RisultatiWinkler.limite())
        kw = 0.1 * risultati.RisultatiWinkler[e].KVerticale;
    const Terreno& t = strato->Terreno;
    const int ta = t.Comportamento == 1 ? 1 : t.Comportamento == 2 ? 2 : 0;
    const Single z = -el.QuotaBase / 100.0f;
    const Single gam = 10000.0f * t.GammaSat, cu = 100.0f * t.Cu, c = 100.0f * t.C;
    const Single delta = t.Phi * impostazioni.CoeffDelta / 10.0f;
    const Single qls = 100.0f * qs, qle = 100.0f * qe;
    FileTesto f;
    f.Riga("LIVELLO;Z;TA;GAM;CU;C;PHI;DELTA;QLS;QLE;KW");
    f.Riga(";[m];;[kN/m3];[kPa];[kPa];[gradi];[gradi];[kPa];[kPa];[daN/cm3]");
    f.Riga(std::to_string(livello) + ";" + N2(z) + ";" + std::to_string(ta) + ";" + N2(gam) + ";" + N2(cu) + ";" +
           N2(c) + ";" + N2(t.Phi) + ";" + N2(delta) + ";" + N2(qls) + ";" + N2(qle) + ";" + N2(kw));
    return Scrivi(percorso, f);
}

}  // namespace

std::string PropostaCartellaCSV(const std::string& cartellaLavoro) {
    static const std::string data = "_data";
    const std::string& c = cartellaLavoro;
    for (std::size_t p = 0; p + data.size() < c.size(); ++p) {
        if (!UgualeSenzaMaiuscole(std::string_view(c).substr(p, data.size()), data)) continue;
        if (!EsSeparatore(c[p + data.size()])) continue;
        const std::string base = c.substr(0, p + data.size() + 1);
        std::error_code ec;
        for (fs::directory_iterator it(PercorsoDiSistema(base), ec), fine; !ec && it != fine; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            std::error_code ed;
            if (UgualeSenzaMaiuscole(nome, "GEO") && it->is_directory(ed)) return base + nome;
        }
        return base + "GEO";
    }
    return c;
}

std::string CartellaEsistente(const std::string& cartella) {
    std::string c = cartella;
    while (!c.empty()) {
        std::error_code ec;
        if (fs::is_directory(PercorsoDiSistema(c), ec)) return c;
        while (!c.empty() && EsSeparatore(c.back()) && c.size() > 1) c.pop_back();
        const std::size_t p = UltimoSeparatore(c);
        if (p == std::string::npos) return "";
        c = c.substr(0, p == 0 ? 1 : p);
        if (c.size() == 1 && EsSeparatore(c[0])) {
            std::error_code er;
            return fs::is_directory(PercorsoDiSistema(c), er) ? c : "";
        }
    }
    return "";
}

std::string PercorsoCsv(const std::string& cartella, const char* nome) {
    if (cartella.empty() || EsSeparatore(cartella.back())) return cartella + nome;
    const char sep = cartella.find('\\') == std::string::npos && cartella.find('/') != std::string::npos ? '/' : '\\';
    return cartella + sep + nome;
}

EsitoEsportaCSV EsportaCSVVelmora(const std::string& cartella) {
    EsitoEsportaCSV esito;
    std::error_code ec;
    // The folder its files are written into (a ".." taken as their writes
    // take it).
    const fs::path sistema = PercorsoRisolto(cartella);
    if (cartella.empty() || !fs::exists(sistema, ec) || !fs::is_directory(sistema, ec)) {
        const bool file = !cartella.empty() && fs::exists(sistema, ec);
        MostraMessaggio(cartella + (Inglese() ? (file ? ": it is a file, not a folder. No CSV file written."
                                                      : ": the folder does not exist. No CSV file written.")
                                              : (file ? ": è un file, non una cartella. Nessun file CSV scritto."
                                                      : ": la cartella non esiste. Nessun file CSV scritto.")),
                        TitoloAvviso(), Icona::Critico);
        esito.errore = true;
        return esito;
    }
    const std::string percorsoPali = PercorsoCsv(cartella, kFileCsvPali);
    const std::string percorsoSup = PercorsoCsv(cartella, kFileCsvSuperficiali);
    // The files written by this export replace the old ones together: a
    // file the system refuses leaves every old one as it was.
    InsiemeDiFile insieme;
    insiemeCsv = &insieme;
    struct FineInsieme {
        ~FineInsieme() { insiemeCsv = nullptr; }
    } fineInsieme;
    int livello = 0;
    if (lavoro.NumeroElementiPali >= 1) {
        const Scrittura s = FilePali(percorsoPali);
        if (s == Scrittura::Fallito) {
            esito.errore = true;
            return esito;
        }
        esito.paliScritto = s == Scrittura::Scritto;
        esito.errore = s != Scrittura::Scritto;
        if (esito.paliScritto) ++livello;
    }
    if (lavoro.NumeroMacroElementi >= 1) {
        const Scrittura s = FileSuperficiali(percorsoSup, livello);
        esito.superficialiScritto = s == Scrittura::Scritto;
        if (s != Scrittura::Scritto) esito.errore = true;
        if (s == Scrittura::Fallito) {
            esito.paliScritto = false;
            return esito;
        }
    }
    insiemeCsv = nullptr;
    if (const Esito e = insieme.Conferma(); !e) {
        MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Critico);
        esito.paliScritto = esito.superficialiScritto = false;
        esito.errore = true;
        return esito;
    }
    // The message names every file written: the pile file on its own line
    // before the shallow one when both were.
    if (esito.superficialiScritto)
        MostraMessaggio("File csv salvato nella cartella :\n" + (esito.paliScritto ? percorsoPali + "\n" : std::string()) +
                            percorsoSup +
                            "\r\nAttenzione! Inserire manualmente Costante di winkler",
                        "Salvataggio file CSV", Icona::Informazione);
    else if (esito.paliScritto)
        MostraMessaggio("File csv salvato nella cartella :\n" + percorsoPali, "Salvataggio file CSV",
                        Icona::Informazione);
    return esito;
}

}  // namespace vantora
