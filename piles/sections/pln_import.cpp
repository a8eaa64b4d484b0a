/*
 * Lists the pile files of the drawings folder and reads from them the section of a given pile
 * element. ElencoFile has to run first, because it completes the folder with the separator that
 * ApriFilePln relies on when it joins folder and name. ApriFilePln loads the content and only
 * records a failed opening, which LetturaDatiDraftor reports when an element is looked up. The
 * reading is purely positional, and its faults travel as ErrorePln to one handler that shows them.
 * Besides the section, it also fills the seismic data in the global Imp.
 */
#include "piles/sections/pln_import.h"

#include "core/checked_math.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/settings.h"
#include "piles/sections/materials.h"

namespace vantora {
namespace {

// Error numbers of the reading, as the messages show them.
constexpr int kErroreOverflow = 6;
constexpr int kErroreTipo = 13;   // a value that is not a number
constexpr int kErroreFileNonTrovato = 53;
constexpr int kErroreFineFile = 62;
constexpr int kErroreAccesso = 75;
constexpr int kErrorePercorso = 76;

constexpr const char* kTitoloApplicazione = "Vantora";
constexpr const char* kEtichettaErrore = "Error Lettura Dati Draftor - ";

bool Inglese() { return Mod.LinguaInglese != 0; }

// --- Folders -----------------------------------------------------------------

struct Cartella {
    // Empty with errore 0 means that the folder does not exist or is not a folder, which
    // ElencoFile treats as an empty listing and not as a failure.
    std::optional<std::string> percorso;  // the folder for the file system, when it exists
    int errore = 0;                       // errno when it could not be examined
};

// An empty folder yields the bare name, which keeps relative paths relative, and a final slash is
// not doubled: "/" and "dati" give "/dati".
std::string Unisci(const std::string& cartella, const std::string& nome) {
    if (cartella.empty()) return nome;
    if (cartella.back() == '/') return cartella + nome;
    return cartella + "/" + nome;
}

bool EsCartella(const std::string& percorso) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as one. A failed stat counts as no
    // folder.
    return stat(percorso.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `cartella` that is a folder named `nome` without regard to case.
std::optional<std::string> SottocartellaSenzaMaiuscole(const std::string& cartella, const std::string& nome) {
    // The walk over a relative path starts from an empty string, which stands for the current
    // directory.
    DIR* d = opendir(cartella.empty() ? "." : cartella.c_str());
    if (d == nullptr) return std::nullopt;
    std::optional<std::string> trovata;
    while (const dirent* voce = readdir(d)) {
        const std::string n = voce->d_name;
        // If several folders differ only in case, the first one readdir delivers wins, and that
        // order is not sorted.
        if (UgualeSenzaMaiuscole(n, nome) && EsCartella(Unisci(cartella, n))) {
            trovata = n;
            break;
        }
    }
    closedir(d);
    return trovata;
}

// The folder `cartella` (either separator) on this file system. A folder of
// the path that is not found as written is looked up without regard to case,
// as the Windows file system of the structural program would find it.
Cartella CartellaDiSistema(const std::string& cartella) {
    std::string s = PercorsoDiSistema(cartella);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    if (s.empty()) return {};
    struct stat st {};
    // The path as written is tried first; the walk below is needed only when it is not found.
    if (stat(s.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {s, 0};
        return {};
    }
    // Only a missing component can be cured by another spelling. Other faults, such as denied
    // access, are handed back as errno.
    if (errno != ENOENT && errno != ENOTDIR) return {std::nullopt, errno};

    std::string corrente = s.front() == '/' ? "/" : "";
    std::size_t i = 0;
    // Resolves one component at a time. With "/dati/disegni" on disk, "/dati/Disegni" takes "dati"
    // as written, then finds "disegni" by its case-blind match.
    while (i < s.size()) {
        std::size_t fine = s.find('/', i);
        if (fine == std::string::npos) fine = s.size();
        const std::string parte = s.substr(i, fine - i);
        i = fine + 1;
        // A leading or doubled slash produces an empty part.
        if (parte.empty()) continue;
        const std::string esatta = Unisci(corrente, parte);
        // The exact spelling has precedence over one that differs in case.
        if (stat(esatta.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return {};
            corrente = esatta;
            continue;
        }
        const auto trovata = SottocartellaSenzaMaiuscole(corrente, parte);
        if (!trovata) return {};
        corrente = Unisci(corrente, *trovata);
    }
    return {corrente, 0};
}

// --- Names ---------------------------------------------------------------------

// Wildcard match ("*" any run, "?" one character), without regard to case.
bool Corrisponde(std::string_view nome, std::string_view modello) {
    // stellaM remembers the last star and stellaN where the text after it was last tried. The
    // comparison itself is exact: the caller lowers both strings.
    std::size_t n = 0, m = 0, stellaM = std::string_view::npos, stellaN = 0;
    while (n < nome.size()) {
        if (m < modello.size() && (modello[m] == '?' || modello[m] == nome[n])) {
            ++n;
            ++m;
        } else if (m < modello.size() && modello[m] == '*') {
            stellaM = m++;
            stellaN = n;
        } else if (stellaM != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and the rest is tried again.
            // For "a.pln.pln" against "*.pln", the first ".pln" exhausts the pattern too early,
            // and this step lets the second one match.
            m = stellaM + 1;
            n = ++stellaN;
        } else {
            return false;
        }
    }
    while (m < modello.size() && modello[m] == '*') ++m;
    // Anything but stars left in the pattern means that the name was too short.
    return m == modello.size();
}

bool NomeCorrisponde(const std::string& nome, const std::string& filtro) {
    if (filtro == "*.*") return true;  // every file, with or without an extension
    return Corrisponde(Minuscolo(nome), Minuscolo(filtro));
}

std::string Numero(double v) {
    char buf[32];
    // Gives the shortest text that reads back as the same double, whatever the locale; 32
    // characters hold any such value.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// --- Reading -------------------------------------------------------------------

struct ErrorePln {
    int numero;
    std::string descrizione;  // names the file and the line
};

// The item reader of one pile file, with every fault turned into its error
// number and a description that names the file and the line.
class LettorePln {
public:
    LettorePln(std::string_view contenuto, std::string nome)
        : r_(contenuto, std::move(nome)), vuoto_(r_.RigheRimaste() == 0) {}

    ItemLibero Item() {
        // The check comes before the read, so a file that ends early gets error 62 with a text
        // saying what was expected.
        RichiediDati("un valore");
        return r_.LeggiLibero();
    }
    std::string Testo() {
        RichiediDati("un testo");
        return r_.LeggiTesto();
    }
    void Salta(int righe) {
        // A count of 0 reads nothing, which lets callers add version-dependent terms to the count
        // without branching.
        for (int i = 0; i < righe; ++i) {
            RichiediDati("una riga");
            r_.SaltaRiga();
        }
    }
    void Ignora(int valori) {
        for (int i = 0; i < valori; ++i) (void)Item();
    }
    double Numero() {
        const ItemLibero it = Item();
        // The result of ComeSingle is dropped; the call serves for its error. A numeric item is
        // returned as the full double, without narrowing to Single.
        if (!it.numerico) Converti(kErroreTipo, [&] { return r_.ComeSingle(it); });
        return it.valore;
    }
    Long Long_() {
        const ItemLibero it = Item();
        // The error number is chosen before converting: a numeric item that is refused is an
        // overflow (6), any other a wrong type (13).
        return Converti(it.numerico ? kErroreOverflow : kErroreTipo, [&] { return r_.ComeLong(it); });
    }
    Integer Integer_() {
        const ItemLibero it = Item();
        return Converti(it.numerico ? kErroreOverflow : kErroreTipo, [&] { return r_.ComeInteger(it); });
    }
    Single Single_() {
        const ItemLibero it = Item();
        return Converti(it.numerico ? kErroreOverflow : kErroreTipo, [&] { return r_.ComeSingle(it); });
    }
    long RigaUltimoItem() const { return r_.RigaUltimoItem(); }
    const std::string& Nome() const { return r_.Nome(); }

private:
    // Runs a conversion and rethrows its ErroreLettura as an ErrorePln, keeping the text. Other
    // exceptions pass through unchanged.
    template <typename F>
    auto Converti(int numero, F f) -> decltype(f()) {
        try {
            return f();
        } catch (const ErroreLettura& e) {
            throw ErrorePln{numero, e.what()};
        }
    }
    void RichiediDati(const char* cosa) {
        if (r_.RigheRimaste() > 0) return;
        if (vuoto_)
            throw ErrorePln{kErroreFineFile, InLingua("Errore di lettura del file ", "Error reading the file ") +
                                                 r_.Nome() + InLingua(": il file è vuoto", ": the file is empty")};
        try {
            // The text in cosa also serves as the key to its English form, so a new Italian text
            // needs its own entry here or it appears untranslated.
            r_.Errore(InLingua("fine del file prima di ", "end of the file before ") +
                      InLingua(cosa, std::string(cosa) == "un valore"  ? "a value"
                                     : std::string(cosa) == "un testo" ? "a text"
                                     : std::string(cosa) == "una riga" ? "a line"
                                                                       : cosa));
        } catch (const ErroreLettura& e) {
            throw ErrorePln{kErroreFineFile, e.what()};
        }
    }

    // Must stay declared before vuoto_, whose initializer calls it. vuoto_ is fixed at
    // construction, so a file empty from the start is told apart from one that has run out.
    LettoreItem r_;
    bool vuoto_;
};

// A stored number converted to a 16-bit integer as the section keeps it
// (halves to the even neighbour); overflow when it does not fit.
Integer InteroSezione(double v, const std::string& file, long riga, const std::string& cosa) {
    // The range is tested after rounding: 32767.4 fits as 32767, while 32767.5 becomes 32768 and
    // overflows. The test is negated so that NaN is refused too.
    const double x = std::nearbyint(v);
    if (!(x >= -32768.0 && x <= 32767.0))
        throw ErrorePln{kErroreOverflow,
                        ErroreLettura(file, riga,
                                      cosa + " " + Numero(v) +
                                          InLingua(" fuori dai limiti di un intero", " out of the range of an integer"))
                            .what()};
    return static_cast<Integer>(x);
}

// The element is named only if the file had already listed it; before that, the fault concerns the
// file alone.
void MostraErrore(const ErrorePln& e, bool elencato, Long numero) {
    std::string testo = kEtichettaErrore + std::to_string(e.numero) + "\r\n" + e.descrizione;
    if (elencato)
        testo += InLingua("\r\nSezione del palo dell'elemento ", "\r\nPile section of element ") + std::to_string(numero) +
                 InLingua(" non importata.", " not imported.");
    MostraMessaggio(testo, kTitoloApplicazione, Icona::Avviso);
}

}  // namespace

Esito ElencoFile(std::string& cartella, Vettore<std::string>& elenco, std::string& filtro) {
    // Emptied first, so every early return leaves no old names behind. The folder and the filter
    // are completed in the caller's variables: "pln" becomes "*.pln" and a blank filter "*.*".
    elenco.ridimensiona(0);
    if (Rifila(filtro).empty()) {
        filtro = "*.*";
    } else if (filtro.compare(0, 2, "*.") != 0) {
        filtro = "*." + filtro;
    }
    // Has to precede the separator, which would turn an empty folder into a root path.
    if (cartella.empty()) return Esito::Ok();
    if (!EsSeparatore(cartella.back())) cartella += '\\';

    const auto fallita = [&](int e) {
        return Esito::Errore(
            (Inglese() ? "Cannot read the drawings folder " : "Impossibile leggere la cartella dei disegni ") +
            cartella + " (" + DescrizioneErrore(e) + ")");
    };
    const Cartella c = CartellaDiSistema(cartella);
    if (c.errore != 0) return fallita(c.errore);
    if (!c.percorso) return Esito::Ok();

    DIR* d = opendir(c.percorso->c_str());
    if (d == nullptr) {
        // A folder that vanishes after the check above counts as missing, not as a failure.
        if (errno == ENOENT || errno == ENOTDIR) return Esito::Ok();
        return fallita(errno);
    }
    std::vector<std::string> nomi;
    for (;;) {
        // readdir returns null both at the end and on a fault, and only errno tells them apart. It
        // is cleared on each pass because the stat below may have set it.
        errno = 0;
        const dirent* voce = readdir(d);
        if (voce == nullptr) break;
        const std::string n = voce->d_name;
        if (n.empty() || n.front() == '.' || !NomeCorrisponde(n, filtro)) continue;
        struct stat st {};
        // Keeps regular files and links to them; an entry that cannot be examined is passed over.
        if (stat(Unisci(*c.percorso, n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        nomi.push_back(n);
    }
    // Saved before closedir, which may change errno.
    const int erroreLettura = errno;
    closedir(d);
    if (erroreLettura != 0) return fallita(erroreLettura);

    // Byte order, so "B.pln" comes before "a.pln". InizializzaSezioniPali searches the files in
    // this order, and the first one that lists an element wins.
    std::sort(nomi.begin(), nomi.end());
    elenco.ridimensiona(static_cast<Long>(nomi.size()));
    for (std::size_t i = 0; i < nomi.size(); ++i) elenco[static_cast<Long>(i) + 1] = nomi[i];
    return Esito::Ok();
}

FilePln ApriFilePln(const std::string& nome) {
    FilePln f;
    f.nome = nome;
    // The path shown in messages, in the form the folder is stored in; the one used for opening is
    // resolved separately below.
    f.percorso = Mod.CartellaDisegni + nome;
    const Cartella c = CartellaDiSistema(Mod.CartellaDisegni);
    if (!c.percorso) {
        f.erroreApertura = kErrorePercorso;
        return f;
    }
    const std::string percorso = Unisci(*c.percorso, nome);
    f.contenuto = LeggiFileBinario(percorso);
    if (!f.contenuto) {
        struct stat st {};
        // Error 75 if the file exists but could not be read, 53 if it is not there.
        f.erroreApertura = stat(percorso.c_str(), &st) == 0 ? kErroreAccesso : kErroreFileNonTrovato;
        f.motivoApertura = MotivoNonApribile(percorso);
    }
    return f;
}

EsitoDraftor LetturaDatiDraftor(const std::string& nome, Long numero, SezionePalo& sezione) {
    // Loads the file anew at each call; to look up many elements, open it once and use the other
    // overload.
    return LetturaDatiDraftor(ApriFilePln(nome), numero, sezione);
}

EsitoDraftor LetturaDatiDraftor(const FilePln& file, Long numero, SezionePalo& sezione) {
    // Declared outside the try because the handler and the final return need it. A fault in a file
    // that has listed the element gives Errato and ends the caller's search; otherwise the search
    // goes on to the next file.
    bool elencato = false;
    try {
        if (!file.contenuto)
            throw ErrorePln{file.erroreApertura,
                            InLingua("Errore di lettura del file ", "Error reading the file ") + file.percorso +
                                InLingua(": impossibile aprire il file", ": the file cannot be opened") +
                                file.motivoApertura};
        LettorePln r(*file.contenuto, file.percorso);

        const Long versione = r.Long_();
        if (versione > kVersioneMassimaPln) {
            MostraMessaggio("Il file appartiene a una versione del programma più recente.\nLettura impossibile!",
                            TitoloAvviso(), Icona::Avviso);
            // A file that is too recent counts as not listing the element, so later files are
            // still searched.
            return EsitoDraftor::NonElencato;
        }

        // The elements that have this section; the last name names it.
        const Long n = r.Long_();
        std::string nomeSezione;
        // The list is read to its end even after a match, since the data that follow are found by
        // position and the last name is the one kept. A count of zero or less leaves the element
        // unlisted.
        for (Long i = 1; i <= n; ++i) {
            const Long numeroElemento = r.Long_();
            nomeSezione = r.Testo();
            if (numeroElemento == numero) elencato = true;
        }
        // Imp is still untouched here, so a file without the element does not change the seismic
        // data.
        if (!elencato) return EsitoDraftor::NonElencato;

        // From here on, each value is located only by the lines and items consumed before it;
        // changing one count shifts all later reads.
        r.Salta(1);
        r.Ignora(3);
        r.Salta(8);
        const Single diametro = r.Single_();
        const Single lunghezza = r.Single_();
        r.Ignora(1);
        r.Salta(11);
        r.Ignora(7);
        const Single diametroBarre = r.Single_();  // mm
        const Integer numeroBarre = r.Integer_();
        r.Ignora(1);
        r.Ignora(2);
        const Single diametroStaffe = r.Single_();  // mm
        r.Ignora(1);
        r.Ignora(1);
        const Single copriferro = r.Single_();  // cm
        // Lines added by later versions enter the count one by one: version 5 skips 11 lines,
        // version 6 skips 12 and version 8 skips 13.
        r.Salta(1 + (versione > 7 ? 1 : 0) + 7 + (versione > 5 ? 1 : 0) + 3);
        r.Ignora(3);
        const double classeCalcestruzzo = r.Numero();
        // The line is noted at once because the reader knows only that of its last item, while the
        // class is checked much later.
        const long rigaCalcestruzzo = r.RigaUltimoItem();
        const double classeAcciaio = r.Numero();
        const long rigaAcciaio = r.RigaUltimoItem();
        r.Ignora(1);
        // Version 3 skips 3 lines here and version 7 skips 9.
        r.Salta(1 + (versione > 2 ? 1 : 0) + (versione > 3 ? 1 : 0) + (versione > 6 ? 5 : 0) + 1);

        // The structure's seismic data: taken as soon as read.
        r.Ignora(1);
        // These assignments go straight to the global record, so a later fault in the file leaves
        // the values already read in place.
        Imp.MaterialeEsistente = r.Long_();
        const long rigaEsistente = r.RigaUltimoItem();
        Imp.ZonaSismica = r.Long_();
        r.Ignora(1);
        Imp.FattoreQz = r.Single_();
        Imp.ClasseDuttilita = r.Long_();
        r.Ignora(1);
        Imp.KhModello = r.Single_();
        r.Ignora(3);
        r.Ignora(4);
        Imp.GammaRD = r.Single_();
        r.Ignora(1);
        r.Ignora(3);
        // Nothing is read after these lines, but skipping them makes a truncated file fail before
        // the section is touched. Version 1 skips none, version 10 skips 21.
        r.Salta((versione > 1 ? 1 : 0) + (versione > 4 ? 1 : 0) + (versione > 8 ? 18 : 0) + (versione > 9 ? 1 : 0));

        // The section, taken only when every value fits.
        const Integer calcestruzzo =
            InteroSezione(classeCalcestruzzo, r.Nome(), rigaCalcestruzzo, "classe del calcestruzzo");
        // A fractional class is rounded before the table check, so 3.6 selects row 4.
        const Integer acciaio = InteroSezione(classeAcciaio, r.Nome(), rigaAcciaio, "classe dell'acciaio");
        const Integer esistente =
            InteroSezione(static_cast<double>(Imp.MaterialeEsistente), r.Nome(), rigaEsistente, "struttura esistente");
        // The record is discarded; the call only tests the row. Class 10 passes and 11 is refused.
        if (!DatiCalcestruzzo(calcestruzzo))
            throw ErrorePln{kErroreIndice, ErroreLettura(r.Nome(), rigaCalcestruzzo,
                                                         "classe del calcestruzzo " + std::to_string(calcestruzzo) +
                                                             " fuori dalla tabella (0.." +
                                                             std::to_string(kNumeroCalcestruzzi - 1) + ")")
                                               .what()};
        if (!DatiAcciaio(acciaio))
            throw ErrorePln{kErroreIndice,
                            ErroreLettura(r.Nome(), rigaAcciaio,
                                          "classe dell'acciaio " + std::to_string(acciaio) +
                                              " fuori dalla tabella (0.." + std::to_string(kNumeroAcciai - 1) + ")")
                                .what()};

        // Written only after every check, so a fault leaves the caller's section as it was.
        // NumeroElemento is not set here: InizializzaSezioniPali fills it in.
        sezione.Nome = nomeSezione;
        sezione.Calcestruzzo = calcestruzzo;
        sezione.Acciaio = acciaio;
        sezione.Esistente = esistente;
        sezione.Diametro = diametro;
        sezione.Lunghezza = lunghezza;
        sezione.Copriferro = copriferro;
        // Bar and stirrup diameters are in mm in the file and in cm in the section: 16 becomes
        // 1.6.
        sezione.DiametroBarre = static_cast<Single>(static_cast<double>(diametroBarre) / 10.0);
        sezione.NumeroBarre = numeroBarre;
        sezione.DiametroStaffe = static_cast<Single>(static_cast<double>(diametroStaffe) / 10.0);
        // Any non-zero value counts as existing material and gives both materials a factor of
        // 1.35.
        const Single fc = Imp.MaterialeEsistente == 0 ? 1.0f : 1.35f;
        sezione.FCCalcestruzzo = fc;
        sezione.FCAcciaio = fc;
        sezione.Stato = kSezioneDaProgettazione;
        return EsitoDraftor::Letto;
    } catch (const ErrorePln& e) {
        MostraErrore(e, elencato, numero);
    }
    return elencato ? EsitoDraftor::Errato : EsitoDraftor::NonElencato;
}

}  // namespace vantora
