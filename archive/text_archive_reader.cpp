// Text project archive: reader of versions 6 to 20.
#include "archive/text_archive.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "archive/staging.h"
#include "archive/text_archive_sections.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/file_block.h"
#include "core/platform/item_reader.h"
#include "core/platform/memory.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "exchange/geot.h"
#include "exchange/mats.h"
#include "exchange/settings_block.h"
#include "exchange/strat_block.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"

namespace vantora {

std::string TestoDatiCorrotti() {
    return Mod.LinguaInglese != 0 ? "You can not load model data because it is corrupt!"
                                  : "Non è possibile caricare i dati del modello perchè risultano essere corrotti!";
}

std::optional<std::string> LeggiFileArchivio(const std::string& percorso, std::size_t massimo) {
    // One read into a buffer of the file's size (archives run to hundreds
    // of megabytes: no stream copies). Fails on a folder or an unreadable
    // file.
    const std::string sistema = PercorsoDiSistema(percorso);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sistema, ec)) return std::nullopt;
    std::ifstream f(sistema, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    const std::streamoff fine = f.tellg();
    if (fine < 0) return std::nullopt;
    std::string dati;
    dati.reserve(std::min<std::size_t>(static_cast<std::size_t>(fine), massimo));
    PagineGrandi(dati.data(), dati.capacity());
    dati.resize(std::min<std::size_t>(static_cast<std::size_t>(fine), massimo));
    f.seekg(0);
    if (!dati.empty() && !f.read(dati.data(), static_cast<std::streamsize>(dati.size()))) return std::nullopt;
    return dati;
}

Integer VersioneDaTesta(const std::string& primaRiga) {
    if (LunghezzaCp1252(primaRiga) < 8) return -1;
    const std::string resto = Cp1252ToUtf8(Utf8ToCp1252(primaRiga).substr(8));
    const double v = ValoreIniziale(resto);
    if (!(v < 32767.5 && v > -32768.5)) return -1;
    return static_cast<Integer>(std::nearbyint(v));
}

namespace {

// The staged project: the settings as a fresh start gives them, everything
// of the model and of the results empty.
void PreparaStaging() {
    ImpostazioniComeAvvio();
    SvuotaProgettoCaricato();
    Mod.NumCmbCedimenti = 0;
    Mod.FlagCombPortanza = {};
    Mod.FlagCombCedimenti = {};
}

// The English name of a count of the archive, for the messages.
const char* CosaInglese(const char* cosa) {
    static const std::pair<const char*, const char*> kNomi[] = {
        {"combinazioni degli elementi", "combinations of the elements"},
        {"combinazioni dei cedimenti", "settlement combinations"},
        {"combinazioni dei risultati di portanza", "combinations of the bearing results"},
        {"combinazioni del palo", "combinations of the pile"},
        {"combinazioni delle macro-platee", "combinations of the macro-mats"},
        {"coordinate del punto di cedimento", "coordinates of the settlement point"},
        {"elementi", "elements"},
        {"elenco delle combinazioni dei cedimenti", "list of the settlement combinations"},
        {"livelli del punto di cedimento", "levels of the settlement point"},
        {"macro-platee", "macro-mats"},
        {"mappa dei cedimenti", "settlement map"},
        {"nodi delle platee", "mat nodes"},
        {"pali del risultato Winkler", "piles of the Winkler result"},
        {"pali dell'archivio", "piles of the archive"},
        {"pali dell'elemento", "piles of the element"},
        {"profilo delle tensioni", "stress profile"},
        {"punti del profilo Winkler", "points of the Winkler profile"},
        {"punti della curva di trasferimento", "points of the transfer curve"},
        {"punti di cedimento", "settlement points"},
        {"punto di cedimento", "settlement point"},
        {"resistenze dei pali", "pile resistances"},
        {"risultati Winkler", "Winkler results"},
        {"risultati Winkler dei pali", "Winkler results of the piles"},
        {"risultati dei pali", "pile results"},
        {"risultati di portanza", "bearing results"},
        {"sezioni dei pali", "pile sections"},
        {"stazioni dell'elemento", "stations of the element"},
    };
    for (const auto& [italiano, inglese] : kNomi)
        if (std::string_view(cosa) == italiano) return inglese;
    return cosa;
}

class Lettore {
public:
    Lettore(LettoreItem& r, Integer v) : r_(r), v_(v) {}

    // A value refused after it was read: named by the line it stands on.
    [[noreturn]] void ErroreItem(const std::string& descrizione) const { r_.ErroreValore(descrizione); }

    Long L() { return r_.LeggiLong(); }
    Integer N() { return r_.LeggiInteger(); }
    Single S() { return r_.LeggiSingle(); }
    // A plan position: the value of its text, in double precision.
    double P() { return r_.LeggiCoordinata(); }
    // A value that must lie in its physical range.
    Single S(const IntervalloFisico& intervallo) {
        const Single v = S();
        if (!NelIntervallo(intervallo, v)) ErroreItem(FuoriIntervallo(intervallo, v));
        return v;
    }
    std::string Riga() { return r_.LeggiRiga(); }

    // A count that sizes an array: not negative, within `massimo`, and with
    // room for `righePerVoce` lines per entry in what is left of the file.
    Long Conteggio(Long n, double righePerVoce, Long massimo, const char* cosa) {
        // The failure names the line of the count just read.
        const std::string nome = InLingua(cosa, CosaInglese(cosa));
        if (n < 0)
            ErroreItem(nome + InLingua(": conteggio negativo (", ": negative count (") + std::to_string(n) + ")");
        if (n > massimo)
            ErroreItem(nome + InLingua(": conteggio ", ": count ") + std::to_string(n) +
                       InLingua(" oltre il limite ", " beyond the limit ") + std::to_string(massimo));
        if (static_cast<double>(n) * righePerVoce > static_cast<double>(r_.RigheRimaste()))
            ErroreItem(nome + InLingua(": conteggio ", ": count ") + std::to_string(n) +
                       InLingua(" oltre i dati del file", " beyond the data of the file"));
        return n;
    }
    // A count that only bounds a loop of entries already sized (or that
    // enlarges an array): negative counts give no entries.
    Long ConteggioLibero(Long n, double righePerVoce, const char* cosa) {
        if (n <= 0) return n;
        return Conteggio(n, righePerVoce, 2147483646, cosa);
    }

    CombElemento Azioni() {
        CombElemento c;
        c.Numero = L();
        c.Tipo = N();
        c.Sisma = N();
        c.EccB = S();
        c.EccL = S();
        c.TTmax = S();
        c.TTmin = S();
        c.TB = S();
        c.TL = S();
        c.N = S();
        return c;
    }

    void Elemento1(Long e);
    void Nodi();
    void ControllaNodiPlatee() const;
    void Flag();
    void WinklerSup();
    void PortanzaSup();
    void CedimentiSup();
    void WinklerPali();
    void Pali();
    void ArchivioPali1();
    void Sezioni();
    void ProfiliWinkler();
    void Staffe();

private:
    // An array of a settlement point: bounds 0..1, enlarged to 0..n when its
    // count n is above 1, values from `da` to n. Sized once, at its count.
    template <typename T1, typename F>
    void ArrayPunto(Vettore<T1>& a, Long da, F leggi) {
        const Long n = ConteggioLibero(L(), 1, "punto di cedimento");
        a.ridimensiona(std::max<Long>(n, 1));
        for (Long i = da; i <= n; ++i) a[i] = leggi();
    }

    LettoreItem& r_;
    Integer v_;
    std::vector<long> rigaNodi_;  // by element: the line of its last node index
};

// Every mat element names four of the mat nodes just read: the macro-mats
// are built from their coordinates after the load. A node index outside
// 1..NumNodiPlatee makes the model itself unusable; the failure names the
// element's line. An archive without any node is a project saved after its
// node section was lost: its mats keep their elements without the mesh.
void Lettore::ControllaNodiPlatee() const {
    if (Mod.NumNodiPlatee == 0) return;
    const Long e = ElementoPlateaSenzaNodi();
    if (e == 0) return;
    const long riga = static_cast<std::size_t>(e) < rigaNodi_.size() ? rigaNodi_[static_cast<std::size_t>(e)] : 0;
    r_.ErroreRiga(riga, TestoNodoPlateaFuori(e));
}

void Lettore::Elemento1(Long e) {
    Elemento& el = Mod.Elementi[e];
    const Integer mc = Mod.MaxCombElemento;
    el.Numero = L();
    el.Nome = Riga();
    el.NumComb = L();
    el.QuotaBase = S();
    el.H = S();
    el.B = S();
    el.Area = S();
    el.Ingombro[2] = P();
    el.Ingombro[3] = P();
    el.Ingombro[0] = P();
    el.Ingombro[1] = P();
    (void)L();
    el.Selezionato = 0;  // nothing is selected after loading
    el.LTravata = S();
    el.L = S();
    el.NumMacroPlatea = L();
    for (Long& n : el.Nodi) n = L();
    if (rigaNodi_.size() <= static_cast<std::size_t>(e)) rigaNodi_.resize(static_cast<std::size_t>(e) + 1);
    rigaNodi_[static_cast<std::size_t>(e)] = r_.RigaUltimoItem();
    el.OffsetX = S();
    el.OffsetY = S();
    el.DiametroBulbo = S();
    el.LunghezzaBulbo = S();
    el.TipoTerreno = L();
    el.DiametroPalo = S();
    const long rigaDiametro = r_.RigaUltimoItem();
    el.DistanzaBordo = S();
    el.EffGruppoT = S();
    el.EffGruppoV = S();
    el.EffGruppoC = S();
    el.Gruppo = L();
    el.InterasseX = S();
    el.InterasseY = S();
    el.TrattoSvettante = S();
    el.LunghezzaPalo = S(kIntervalloLunghezzaPalo);
    el.EPalo = S();
    const long rigaModulo = r_.RigaUltimoItem();
    el.TipoIniezione = L();
    el.DatoPalo2 = L();
    el.PesoPalo = S();
    const long rigaPeso = r_.RigaUltimoItem();
    el.TipoPalo = L();
    el.VincoloPiedeOriz = L();
    el.VincoloPiedeRot = L();
    el.VincoloPiedeVert = L();
    el.SvincoloTesta = L();
    if (v_ >= 20) el.VincoloTesta = L();
    el.AreaGuscio = S();
    el.BLungoX = L();
    el.Angolo = S();
    el.Tipo = Riga();
    // The diameter of a pile element, once the type says it is one.
    if (ElementoConPali(el) && !NelIntervallo(kIntervalloDiametroPalo, el.DiametroPalo))
        r_.ErroreRiga(rigaDiametro, FuoriIntervallo(kIntervalloDiametroPalo, el.DiametroPalo));
    // Its material outside its range is kept as read and noted with its line
    // (the pile runs refuse it).
    if (ElementoConPali(el)) {
        const bool inglese = Mod.LinguaInglese != 0;
        const auto nota = [&](const IntervalloFisico& intervallo, Single valore, long riga) {
            if (NelIntervallo(intervallo, valore)) return;
            NotaAvvisoLettura("File " + r_.Nome() + (inglese ? ", line " : ", riga ") + std::to_string(riga) + ": " +
                              ValoreFuoriIntervallo(intervallo, valore,
                                                    inglese ? intervallo.nomeInglese : intervallo.nome));
        };
        nota(kIntervalloModuloPalo, el.EPalo, rigaModulo);
        nota(kIntervalloPesoPalo, el.PesoPalo, rigaPeso);
    }
    el.XC = P();
    el.YC = P();
    el.X1 = P();
    el.X2 = P();
    el.Y1 = P();
    el.Y2 = P();
    for (PuntoPiano& v : el.Vertici) {
        v.x = P();
        v.y = P();
    }
    el.Strat.NumTerreni = L();
    el.Strat.Id = L();
    el.Strat.NumStrati = L();
    el.Strat.Nome = FormaNome(Riga());
    el.Strat.QuotaFalda = S(kIntervalloQuotaFalda);
    const Long n = Conteggio(L(), 1.0 + 3.0 * mc, 2147483646, "stazioni dell'elemento");
    el.NumStazioni = n;
    el.Stazioni.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    el.PressioniSX.ridimensiona(n, mc);
    el.PressioniCE.ridimensiona(n, mc);
    el.PressioniDX.ridimensiona(n, mc);
    for (Long k = 1; k <= n; ++k) {
        el.Stazioni[static_cast<std::size_t>(k)] = S();
        for (Long c = 1; c <= mc; ++c) {
            el.PressioniCE(k, c) = S();
            el.PressioniDX(k, c) = S();
            el.PressioniSX(k, c) = S();
        }
    }
    for (Long c = 1; c <= mc; ++c) Mod.CombElementi(e, c) = Azioni();
    if (v_ >= 10) {
        el.RapportoPortanza = S();
        el.SigmaMaxPortanza = S();
        el.RapportoScorrL = S();
        el.TLGovernante = S();
        el.RapportoScorrT = S();
        el.TBGovernante = S();
        el.CedEdometricoMax = S();
        el.CedElasticoMax = S();
        el.CedElasticoMaxImpedito = S();
        el.RiservaSingle1 = S();
        el.CedimentoPalo = S();
        el.CmbPortanza = N();
        el.CmbScorrL = N();
        el.CmbScorrT = N();
        el.RiservaInteger1 = N();
        el.RiservaInteger2 = N();
        el.RiservaInteger3 = N();
        el.CmbCedimentoPalo = N();
        el.IndiceArchivioPali = N();
        el.RapportoPaloV = S();
        el.RiservaPaloV1 = S();
        el.RiservaPaloV2 = S();
        el.CmbPaloV = N();
        el.MarcaPaloV = N();
        if (v_ >= 20) {
            el.RapportoPaloO = S();
            el.RiservaPaloO1 = S();
            el.RiservaPaloO2 = S();
            el.CmbPaloO = N();
            el.MarcaPaloO = N();
        }
        el.RiservaFinale1 = S();
        el.RiservaFinale2 = S();
        el.RiservaFinale3 = S();
        el.RiservaFinale4 = N();
        el.RiservaFinale5 = N();
    }
}

void Lettore::Nodi() {
    (void)r_.LeggiRiga();  // "Nodi platee inizio"
    const Integer mc = Mod.MaxCombElemento;
    const Long n = Conteggio(L(), 5.0 + 6.0 * mc, 2147483646, "nodi delle platee");
    Mod.NodiPlatee.ridimensiona(n);
    Mod.NumNodiPlatee = n;
    for (Long i = 1; i <= n; ++i) {
        NodoPlatea& nd = Mod.NodiPlatee[i];
        nd.Riservato = L();
        nd.Numero = L();
        nd.Carichi.ridimensiona(mc);
        for (Long c = 1; c <= mc; ++c) {
            CaricoNodoPlatea& k = nd.Carichi[c];
            k.Tipo = L();
            k.Sisma = L();
            k.Numero = L();
            k.ValoreX = S();
            k.ValoreY = S();
            k.ValoreZ = S();
        }
        nd.X = P();
        nd.Y = P();
        nd.Z = S();
    }
    (void)r_.LeggiRiga();  // "Nodi platee fine"
}

void Lettore::Flag() {
    (void)r_.LeggiRiga();
    Mod.FlagWinklerSup = L();
    Mod.FlagPortanzaSup = L();
    Mod.FlagCedimentiSup = L();
    Mod.FlagWinklerPali = L();
    Mod.FlagPortanzaPali = L();
    Mod.FlagCedimentiPali = v_ >= 12 ? L() : 0;
    (void)r_.LeggiRiga();
}

void Lettore::WinklerSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagWinklerSup == 1) {
        const Long n = Conteggio(N(), 9, kMaxConteggioInteger, "risultati Winkler");
        Ris.RisultatiWinkler.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            RisultatoWinkler& w = Ris.RisultatiWinkler[i];
            w.CaricoNetto = S();
            w.CedimentoNetto = S();
            w.CodiceErrore = L();
            w.Elemento = L();
            w.KOrizzontale = S();
            w.KVerticale = S();
            w.RapportoTensioni = S();
            w.Profondita = S();
            w.CaricoApplicato = S();
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::PortanzaSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagPortanzaSup == 1) {
        const Long e = Conteggio(N(), 0, kMaxConteggioInteger, "risultati di portanza");
        const Long c = Conteggio(N(), 14.0 * e, kMaxConteggioInteger, "combinazioni dei risultati di portanza");
        Ris.RisultatiPortanza.ridimensiona(e, c);
        for (Long i = 1; i <= e; ++i)
            for (Long j = 1; j <= c; ++j) {
                RisultatoPortanza& r = Ris.RisultatiPortanza(i, j);
                r.CodiceErrore = L();
                r.TBlim = S();
                r.TLlim = S();
                r.Elemento = L();
                r.Nota = r_.LeggiRiga();
                r.QlimC = S();
                r.QlimG = S();
                r.QlimQ = S();
                r.QresP = S();
                r.Qlim = S();
                r.RapportoTB = S();
                r.RapportoTL = S();
                r.RapportoQ = S();
                r.SigmaLitostatica = S();
            }
        if (Imp.OpzioneRiservata == 10) {
            const Long m = Conteggio(N(), 0, kMaxConteggioInteger, "macro-platee");
            const Long k = Conteggio(N(), 2.0 + 10.0 * 0, kMaxConteggioInteger, "combinazioni delle macro-platee");
            Conteggio(m, 2.0 + 10.0 * k, kMaxConteggioInteger, "macro-platee");
            Mod.MacroPlatee.ridimensiona(m);
            Mod.CombMacroPlatee.ridimensiona(m, k);
            for (Long i = 1; i <= m; ++i) {
                Mod.MacroPlatee[i].NumPlatea = L();
                Mod.MacroPlatee[i].PrimoElemento = L();
                for (Long j = 1; j <= k; ++j) Mod.CombMacroPlatee(i, j) = Azioni();
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::CedimentiSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagCedimentiSup == 1) {
        const Long nt = Conteggio(L(), 3, 2147483646, "elenco delle combinazioni dei cedimenti");
        Ris.TestateCmbCedimenti.ridimensiona(nt);
        for (Long i = 1; i <= nt; ++i) {
            TestataCmbCedimenti& t = Ris.TestateCmbCedimenti[i];
            t.Valore1 = L();
            t.Valore2 = N();
            t.Valore3 = N();
        }
        const Long m = Conteggio(L(), 9, 2147483646, "mappa dei cedimenti");
        Ris.NodiMappaCedimenti.ridimensiona(m);
        for (Long i = 1; i <= m; ++i) {
            CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[i];
            for (Long& p : c.Punti) p = L();
            c.QuotaBase = S();
            c.Elemento = L();
            c.PosizioneElenco = L();
            c.Calcolata = L();
            c.Tipo = r_.LeggiRiga();
        }
        const Long p = Conteggio(L(), 16, 2147483646, "punti di cedimento");
        // Every point is sized by this count before its values are read: it
        // cannot exceed the combination list written above it.
        const Long nc = Conteggio(L(), 0, nt, "combinazioni dei cedimenti");
        Mod.NumCmbCedimenti = nc;
        Ris.MaxLivelliCedimento = N();
        Ris.PuntiCedimento.ridimensiona(p);
        for (Long i = 1; i <= p; ++i) {
            // Every array starts with bounds 0..1 (CaricoNetto 0..nc, 0..1)
            // and is enlarged by its count: each is sized once, when its
            // count is read (a point left half read is dropped with the
            // results).
            PuntoCedimento& pc = Ris.PuntiCedimento[i];
            pc.Elemento = L();
            pc.Indice = L();
            pc.Etichetta = r_.LeggiRiga();
            pc.Tipo = r_.LeggiRiga();
            pc.Calcolato = L();
            pc.PosizioneElenco = L();
            ArrayPunto(pc.Cedimento, 1, [&] { return S(); });
            ArrayPunto(pc.CedimentoLibero, 1, [&] { return S(); });
            ArrayPunto(pc.RapportoTensioni, 1, [&] { return S(); });
            ArrayPunto(pc.Profondita, 1, [&] { return S(); });
            ArrayPunto(pc.CodiciErrore, v_ >= 14 ? 0 : 1, [&] { return L(); });
            {
                const Long n = ConteggioLibero(L(), 2, "coordinate del punto di cedimento");
                pc.X.ridimensiona(std::max<Long>(n, 1));
                pc.Y.ridimensiona(std::max<Long>(n, 1));
                for (Long k = 1; k <= n; ++k) {
                    pc.X[k] = P();
                    pc.Y[k] = P();
                }
            }
            ArrayPunto(pc.Quote, 1, [&] { return S(); });
            const Long a = L();
            if (a != nc)
                ErroreItem(InLingua("pressioni del punto di cedimento ", "pressures of settlement point ") +
                           std::to_string(i) + ": " + std::to_string(a) +
                           InLingua(" combinazioni invece di ", " combinations instead of ") + std::to_string(nc));
            const Long b = Conteggio(L(), static_cast<double>(std::max<Long>(a, 1)), 2147483646,
                                     "livelli del punto di cedimento");
            pc.CaricoNetto.ridimensiona(a, b);
            for (Long u = 1; u <= a; ++u)
                for (Long v = 1; v <= b; ++v) pc.CaricoNetto(u, v) = S();
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::WinklerPali() {
    (void)r_.LeggiRiga();
    if (Mod.FlagWinklerPali == 1) {
        const Long n = Conteggio(L(), 8, kMaxConteggioInteger, "risultati Winkler dei pali");
        Ris.WinklerPali.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            WinklerPalo& w = Ris.WinklerPali[i];
            w.Elemento = L();
            w.Riservato1 = L();
            w.Stato = L();
            w.NumPunti = L();
            w.KVerticale = S();
            w.Riservato2 = S();
            w.PortataMax = S();
            const Long p = Conteggio(L(), 7, 2147483646, "pali del risultato Winkler");
            w.RiservatoPali.ridimensiona(p);
            w.CedimentoPali.ridimensiona(p);
            w.KOrizzontale.ridimensiona(p);
            w.KVerticaleFusto.ridimensiona(p);
            w.Profondita.ridimensiona(p);
            w.ProfiliK.ridimensiona(p);
            for (Long j = 1; j <= p; ++j) {
                w.RiservatoPali[j] = S();
                w.CedimentoPali[j] = S();
                w.KOrizzontale[j] = S();
                w.KVerticaleFusto[j] = S();
                w.Profondita[j] = S();
                ProfiloTensioniPalo& pr = w.ProfiliK[j];
                pr.RapportoSigmaLim = S();
                const Long q = Conteggio(L(), 2, 2147483646, "profilo delle tensioni");
                pr.Quote.ridimensiona(q);
                pr.SigmaZ.ridimensiona(q);
                for (Long k = 1; k <= q; ++k) {
                    pr.Quote[k] = S();
                    pr.SigmaZ[k] = S();
                }
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::Pali() {
    (void)r_.LeggiRiga();
    if (Mod.FlagPortanzaPali == 1 || Mod.FlagCedimentiPali == 1) {
        const Long n = Conteggio(L(), 16, 2147483646, "risultati dei pali");
        Ris.RisultatiPali.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            RisultatoPali& r = Ris.RisultatiPali[i];
            r.FiPunta = S();
            r.AttritoNegativo = S();
            r.Riservato = S();
            r.CoesionePunta = S();
            r.Elemento = L();
            r.Stato = L();
            r.NcPunta = S();
            r.NqPunta = S();
            r.PesoPalo = S();
            r.PortataBulbo = S();
            r.PortataLaterale = S();
            r.PortataPunta = S();
            r.SigmaPunta = S();
            const Long m = Conteggio(L(), 2, 2147483646, "resistenze dei pali");
            r.ResistenzaCompressione.ridimensiona(m);
            r.ResistenzaTrazione.ridimensiona(m);
            for (Long k = 1; k <= m; ++k) {
                r.ResistenzaCompressione[k] = S();
                r.ResistenzaTrazione[k] = S();
            }
            // No pile: an element whose calculation failed; its record stays
            // "not calculated" as it was when saved.
            const Long p = Conteggio(L(), 3, 2147483646, "pali dell'elemento");
            if (p == 0)
                r.Pali.svuota();
            else
                r.Pali.ridimensiona(p);
            for (Long j = 1; j <= p; ++j) {
                RisultatoPalo& pl = r.Pali[j];
                pl.X = S();
                pl.Y = S();
                const Long q = Conteggio(L(), v_ >= 20 ? 18 : 12, 2147483646, "combinazioni del palo");
                DimensionaRisultatoPalo(pl, q);
                for (Long c = 1; c <= q; ++c) {
                    pl.Cedimento[c] = S();
                    pl.Riservato[c] = S();
                    pl.StatoVerticale[c] = L();
                    pl.NumeroCombinazione[c] = L();
                    pl.RapportoCompressione[c] = S();
                    pl.RapportoOrizzontale[c] = S();
                    pl.RapportoTrazione[c] = S();
                    pl.MomentoTesta[c] = S();
                    pl.SforzoAssiale[c] = S();
                    pl.SforzoTrasversale[c] = S();
                    pl.TipoCombinazione[c] = r_.LeggiRiga();
                    pl.PortataTrasversale[c] = S();
                    if (v_ >= 20) {
                        pl.StatoOrizzontale[c] = L();
                        pl.ResistenzaTrasversale[c] = S();
                        pl.MomentoResistente[c] = S();
                        pl.MomentoUltimo[c] = S();
                        pl.ProfonditaMeccanismo[c] = S();
                        pl.MeccanismoRottura[c] = N();
                    }
                }
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::ArchivioPali1() {
    (void)r_.LeggiRiga();  // "Archivio pali"
    const Long n = Conteggio(N(), 16, kMaxPaliArchivioLetti, "pali dell'archivio");
    NumPaliArchivio = static_cast<Integer>(n);
    CreaCurveTrasferimento(n);
    for (Long r = 0; r < n; ++r) {
        PaloArchivio& a = ArchivioPali[r];
        a.QuotaTesta = S();
        a.H = S();
        a.TrattoSvettante = S();
        a.LunghezzaPalo = S(kIntervalloLunghezzaPalo);
        a.DiametroPalo = S();
        a.DiametroBulbo = S();
        a.LunghezzaBulbo = S();
        a.Riserva1 = S();
        a.Riserva2 = S();
        a.Riserva3 = S();
        a.EPalo = S();
        a.PesoPalo = S();
        a.TipoPalo = N();
        a.IdStratigrafia = N();
        auto curva = [&](Vettore<Integer>& conta, Matrice<PuntoCurva>& punti) {
            const Long np = Conteggio(N(), 1, kMaxPuntiCurva, "punti della curva di trasferimento");
            conta[r] = static_cast<Integer>(np);
            for (Long k = 0; k < np; ++k) {
                PuntoCurva& pc = punti(r, k);
                pc.Cedimento = S();
                pc.Carico = S();
                pc.CaricoLaterale = S();
                pc.CaricoPunta = S();
            }
        };
        curva(NumPuntiCurveA, CurveTrasferimentoA);
        if (v_ >= 15) curva(NumPuntiCurveB, CurveTrasferimentoB);
    }
    (void)r_.LeggiRiga();  // "Fine Archivio pali"
}

void Lettore::Sezioni() {
    (void)r_.LeggiRiga();
    Mod.ArmatureDefinite = L();
    const Long n = Mod.NumeroElementiPali;
    Conteggio(n + 1, 7, 2147483646, "sezioni dei pali");
    if (SezioniPali.limite() < n) SezioniPali.ridimensionaConservando(n);
    for (Long r = 0; r <= n; ++r) {
        SezionePalo& s = SezioniPali[r];
        s.Nome = r_.LeggiRiga();
        s.NumeroElemento = L();
        s.Calcestruzzo = N();
        s.Acciaio = N();
        s.Stato = N();
        s.Esistente = N();
        s.Diametro = S();
        s.Lunghezza = S();
        s.MomentoManuale = S();
        s.NumeroBarre = N();
        s.DiametroBarre = S();
        s.Copriferro = S();
        s.FCCalcestruzzo = S();
        s.FCAcciaio = S();
    }
    (void)r_.LeggiRiga();
}

void Lettore::ProfiliWinkler() {
    if (r_.FineFile()) return;
    const std::string marca = Rifila(r_.LeggiRiga());
    if (marca != kInizioProfili)
        ErroreItem(InLingua("sezione inattesa dopo le caratteristiche dei pali: \"",
                            "unexpected section after the pile properties: \"") +
                   marca + "\"");
    const Long n = L();
    const Long attesi = Mod.FlagWinklerPali == 1 && Ris.WinklerPali.limite() > 0 ? Ris.WinklerPali.limite() : 0;
    if (n != attesi)
        ErroreItem(InLingua("profili Winkler dei pali: ", "Winkler profiles of the piles: ") + std::to_string(n) +
                   InLingua(" voci invece di ", " entries instead of ") + std::to_string(attesi));
    for (Long i = 1; i <= n; ++i) {
        WinklerPalo& w = Ris.WinklerPali[i];
        const Long m = Conteggio(L(), 1, 2147483646, "punti del profilo Winkler");
        const Long punti = w.NumPunti < 0 ? 0 : w.NumPunti;
        if (m > punti)
            ErroreItem(InLingua("profilo Winkler ", "Winkler profile ") + std::to_string(i) + ": " + std::to_string(m) +
                       InLingua(" punti oltre i ", " points beyond the ") + std::to_string(w.NumPunti) +
                       InLingua(" del risultato", " of the result"));
        if (m == 0) continue;
        // A whole profile takes exactly its points; a profile that was not
        // kept (fewer points than NumPunti) only adds what it carries and
        // stays marked as not kept.
        for (Vettore<Single>* a : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto})
            if (m == punti || a->limite() < m) a->ridimensionaConservando(m);
        for (Long k = 1; k <= m; ++k) {
            w.Profondita[k] = S();
            w.KOrizzontale[k] = S();
            w.KVerticaleFusto[k] = S();
        }
    }
    (void)r_.LeggiRiga();
}

// The stirrup diameter of every pile section, after the Winkler profiles;
// an archive without them (an older writer, or a reader that stops at the
// end of the pile sections) leaves the stirrups of the sections as they
// were built: from the drawings, or the default.
void Lettore::Staffe() {
    if (r_.FineFile()) return;
    const std::string marca = Rifila(r_.LeggiRiga());
    if (marca != kInizioStaffe)
        ErroreItem(InLingua("sezione inattesa dopo i profili Winkler dei pali: \"",
                            "unexpected section after the Winkler profiles of the piles: \"") +
                   marca + "\"");
    const Long n = L();
    if (n != Mod.NumeroElementiPali)
        ErroreItem(InLingua("staffe delle sezioni dei pali: ", "stirrups of the pile sections: ") + std::to_string(n) +
                   InLingua(" righe invece di ", " rows instead of ") + std::to_string(Mod.NumeroElementiPali));
    Conteggio(n, 1, 2147483646, "sezioni dei pali");
    if (SezioniPali.limite() < n) SezioniPali.ridimensionaConservando(n);
    for (Long r = 1; r <= n; ++r) SezioniPali[r].DiametroStaffe = S();
    (void)r_.LeggiRiga();
}

// Steps of a read, to know what a failure leaves behind: the model part
// (settings, stratigraphies, slots, elements with their actions, mat nodes),
// the results, the pile sections, the sections that follow them.
enum class Fase { Modello, Risultati, Sezioni, DopoSezioni, Fine };

// The part of the archive being read, for the messages: what a cut or a
// damage took away.
struct Parte {
    const char* italiano;
    const char* inglese;
};
constexpr Parte kParteTesta{"intestazione", "header"};
constexpr Parte kParteImpostazioni{"impostazioni e stratigrafie", "settings and stratigraphies"};
constexpr Parte kParteSlot{"combinazioni abilitate", "enabled combinations"};
constexpr Parte kParteElementi{"elementi e loro combinazioni", "elements and their combinations"};
constexpr Parte kParteNodi{"nodi delle platee", "mat nodes"};
constexpr Parte kParteFlag{"flag dei calcoli eseguiti", "calculation-done flags"};
constexpr Parte kParteWinklerSup{"risultati Winkler delle fondazioni superficiali", "Winkler results of the shallow foundations"};
constexpr Parte kPartePortanzaSup{"risultati di portanza", "bearing results"};
constexpr Parte kParteCedimentiSup{"risultati dei cedimenti", "settlement results"};
constexpr Parte kParteWinklerPali{"risultati Winkler dei pali", "Winkler results of the piles"};
constexpr Parte kPartePali{"risultati dei pali", "pile results"};
constexpr Parte kParteArchivioPali{"archivio dei pali", "pile archive"};
constexpr Parte kParteSezioni{"sezioni dei pali", "pile sections"};
constexpr Parte kParteProfili{"profili Winkler dei pali", "Winkler profiles of the piles"};
constexpr Parte kParteStaffe{"staffe delle sezioni dei pali", "stirrups of the pile sections"};

std::string NomeParte(const Parte& p) { return InLingua(p.italiano, p.inglese); }

}  // namespace

void LeggiArchivio(const std::string& percorso, EsitoArchivio& esito, const std::function<void()>& completa) {
    esito = EsitoArchivio{};
    esito.file = percorso;
    // The archive's bytes are read where they are (mapped), never copied.
    std::optional<BloccoFile> dati = BloccoFile::Apri(PercorsoDiSistema(percorso));
    auto rifiuta = [&](long riga, const std::string& descrizione, bool corrotto) {
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.riga = riga;
        esito.descrizione = descrizione;
        esito.messaggio = corrotto ? TestoDatiCorrotti() + "\r" + descrizione : descrizione;
    };
    if (!dati) {
        rifiuta(0, percorso + ": il file non può essere aperto", false);
        return;
    }

    StatoProgetto precedente = StatoProgetto::Attuale();
    // The caller's steps after the reading (the soils database, the highest
    // stratigraphy id) run before the load is reported: if they fail, the
    // project in memory is put back whole.
    auto completaORipristina = [&]() {
        if (!completa) return true;
        try {
            completa();
            return true;
        } catch (const std::exception& e) {
            precedente.Ripristina();
            esito.esito = EsitoLetturaArchivio::Rifiutato;
            esito.stato.clear();
            esito.descrizione = percorso + ": " + e.what();
            esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione;
            return false;
        }
    };
    // Elements that named a stratigraphy the archive does not hold: told
    // once the project is taken.
    std::vector<StratigrafiaMancante> mancanti;
    auto avvisaMancanti = [&]() {
        if (!mancanti.empty()) MostraMessaggio(TestoStratigrafieMancanti(mancanti), TitoloAvviso(), Icona::Avviso);
    };
    Fase fase = Fase::Modello;
    Parte parte = kParteTesta;
    try {
        LettoreItem r(std::move(*dati), percorso);
        const std::string testa = r.LeggiRiga();
        const Integer v = VersioneDaTesta(testa);
        if (v < 0) r.ErroreValore(InLingua("intestazione dell'archivio non valida", "archive header not valid"));
        esito.versione = v;
        if (v > kVersioneArchivio) {
            precedente.Ripristina();  // nothing read: the project stays as it was
            esito.versioneSuccessiva = true;
            esito.stato = kStatoNonCompatibile;
            rifiuta(1, percorso + ", riga 1: archivio di versione " + std::to_string(v) + ": " + kStatoNonCompatibile, false);
            return;
        }
        if (v < kVersioneArchivioMinima)
            r.ErroreValore(InLingua("versione " + std::to_string(v) + " non leggibile come archivio di testo",
                                    "version " + std::to_string(v) + " cannot be read as a text archive"));

        PreparaStaging();
        Mod.IntestazioneFile = testa;
        Lettore l(r, v);
        // The block comes back renumbered 1..n: the references of the
        // elements and of the archive piles follow it.
        std::vector<Long> idMemorizzati;
        parte = kParteImpostazioni;
        LeggiDatiGenerali(r, v, &idMemorizzati);
        (void)r.LeggiRiga();  // "STRATIGRAFIE Fine"
        parte = kParteSlot;
        for (int s = 0; s < 16; ++s) {
            Mod.FlagCombPortanza[s] = l.N();
            Mod.FlagCombCedimenti[s] = l.N();
        }
        (void)l.N();
        Imp.EffettiInerziali = l.N();
        if (v >= 10) {
            Mod.SupNonVerificati = l.N();
            Mod.PaliNonVerificati = l.N();
        }
        parte = kParteElementi;
        (void)r.LeggiRiga();  // "SALVATAGGIO DATI ELEMENTI Inizio"
        const Long ne = l.L();
        const Integer mc = l.N();
        l.Conteggio(mc, 0, kMaxConteggioInteger, "combinazioni degli elementi");
        // Lines of the shortest element record of this version: the fixed
        // items, the action rows, the governing results from version 10 and
        // the head restraint and horizontal envelope from version 20.
        const double righeElemento = 67.0 + 10.0 * mc + (v >= 10 ? 29.0 : 0.0) + (v >= 20 ? 6.0 : 0.0);
        l.Conteggio(ne, righeElemento, 2147483646, "elementi");
        Mod.NumElementi = ne;
        Mod.MaxCombElemento = mc;
        Mod.Elementi.ridimensiona(ne);
        Mod.CombElementi.ridimensiona(ne, mc);
        for (Long e = 1; e <= ne; ++e) {
            l.Elemento1(e);
            const Long memorizzato = Mod.Elementi[e].Strat.Id;
            Mod.Elementi[e].Strat.Id = IdRinumerato(memorizzato, idMemorizzati);
            // An element whose stratigraphy the archive does not hold stands
            // on the first one, as the structural model's reader does.
            if (Mod.NumStratigrafie >= 1 && PosizioneStratigrafia(Mod.Elementi[e].Strat.Id) < 0) {
                mancanti.push_back({Mod.Elementi[e].Nome.rifilato(), memorizzato});
                Mod.Elementi[e].Strat = Mod.Stratigrafie[0];
            }
        }
        Mod.ElencoElementiPali = {0};
        Mod.NumeroElementiPali = 0;
        for (Long e = 1; e <= ne; ++e) {
            const std::string g = Mod.Elementi[e].Genere();
            if (g == "PAL" || g == "PLP") {
                Mod.ElencoElementiPali.push_back(e);
                ++Mod.NumeroElementiPali;
            }
        }
        Mod.ElementoCorrente = ne;

        // The mat nodes belong to the model: a mat without its mesh is not
        // the project that was saved, so a failure up to their closing mark
        // refuses the archive.
        parte = kParteNodi;
        l.Nodi();
        l.ControllaNodiPlatee();
        esito.stato = kStatoDatiSuperati;
        fase = Fase::Risultati;
        parte = kParteFlag;
        l.Flag();
        parte = kParteWinklerSup;
        l.WinklerSup();
        parte = kPartePortanzaSup;
        l.PortanzaSup();
        parte = kParteCedimentiSup;
        l.CedimentiSup();
        parte = kParteWinklerPali;
        l.WinklerPali();
        parte = kPartePali;
        l.Pali();
        if (v >= 10) {
            parte = kParteArchivioPali;
            l.ArchivioPali1();
            for (Long i = 0; i < NumPaliArchivio && i <= ArchivioPali.limite(); ++i)
                ArchivioPali[i].IdStratigrafia =
                    static_cast<Integer>(IdRinumerato(ArchivioPali[i].IdStratigrafia, idMemorizzati));
        }
        fase = Fase::Sezioni;
        parte = kParteSezioni;
        (void)InizializzaSezioniPali();  // rows built from the elements stay when the drawings cannot be listed
        if (v >= 20) {
            l.Sezioni();
            fase = Fase::DopoSezioni;
            parte = kParteProfili;
            l.ProfiliWinkler();
            parte = kParteStaffe;
            l.Staffe();
        }
        fase = Fase::Fine;
        if (v < 10) AzzeraFlagCalcoli();
        // Results computed on soil the file does not hold are not shown
        // as done: the runs compute them again.
        if (!mancanti.empty()) AzzeraFlagCalcoli();
        esito.stato.clear();
        esito.esito = EsitoLetturaArchivio::Completo;
        if (completaORipristina()) avvisaMancanti();
        return;
    } catch (const ErroreLettura& e) {
        esito.riga = e.riga();
        esito.descrizione = e.what();
    } catch (const std::bad_alloc&) {
        esito.descrizione = percorso + ": memoria insufficiente";
    } catch (const std::exception& e) {
        esito.descrizione = percorso + ": " + e.what();
    }

    const std::string nonLeggibile =
        InLingua("Parte dell'archivio non leggibile: ", "Part of the archive that cannot be read: ") + NomeParte(parte) + ".";
    if (fase == Fase::Modello) {
        precedente.Ripristina();
        esito.stato.clear();
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione + "\r" + nonLeggibile;
        return;
    }
    // The model is whole: keep it, drop the results. The pile sections stay
    // as read when the failure came after them; otherwise they are built
    // again for the pile elements.
    const bool sezioniLette = fase == Fase::DopoSezioni;
    try {
        ScartaRisultati();
        if (!sezioniLette) {
            Mod.ArmatureDefinite = 0;
            SezioniPali = {};
            (void)InizializzaSezioniPali();
        }
    } catch (const std::exception&) {
        precedente.Ripristina();
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.stato.clear();
        esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione + "\r" + nonLeggibile;
        return;
    }
    esito.esito = EsitoLetturaArchivio::RisultatiScartati;
    // Dropped by a damage, not by the archive's age: the status says that
    // the model was read whole, and the message names the damage.
    esito.stato = kStatoDatiSuperati;
    esito.messaggio =
        InLingua("Archivio danneggiato: ", "Damaged archive: ") + esito.descrizione + "\r" + nonLeggibile + "\r" +
        InLingua("Il modello (impostazioni, stratigrafie, elementi, combinazioni e nodi delle platee) è stato letto per "
                 "intero; i risultati dei calcoli sono stati scartati",
                 "The model (settings, stratigraphies, elements, combinations and mat nodes) was read whole; the "
                 "calculation results were dropped") +
        (sezioniLette || esito.versione < 20 ? std::string()
                                : InLingua(" e le sezioni dei pali ricostruite dagli elementi e dai disegni",
                                           " and the pile sections built again from the elements and the drawings")) +
        ".";
    if (completaORipristina()) avvisaMancanti();
}

Esito LeggiArchivioTestoServizio(const std::string& percorso, std::string& stato) {
    EsitoArchivio e;
    LeggiArchivio(percorso, e);
    stato = e.stato;
    if (!e.ModelloPreso()) {
        MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Critico);
        return Esito::ErroreMostrato(e.messaggio);
    }
    return Esito::Ok();
}

}  // namespace vantora
