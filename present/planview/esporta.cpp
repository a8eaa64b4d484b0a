/*
 * Runs the picture export of the plan from the proposed name to the finished file. EsportaImmagine
 * builds a request, hands it to the dialog callback, has the picture encoded in memory and only
 * then replaces the target file. The counter behind ContaImmagini ties one export to the next,
 * since it supplies the number in the proposed name.
 */
#include "present/planview/esporta.h"

#include <cstdio>

#include "core/cartella_lavoro.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/settings.h"

namespace vantora::pianta {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Impostazioni& impostazioni = Imp;

// The refusal of a picture export: one sentence in the program's language,
// the file named once (the reason of a failed write names it already).
std::string TestoImmagineNonSalvata(const std::string& nome, const std::string& motivo) {
    const std::string testa = InLingua("Impossibile salvare l'immagine.", "The picture could not be saved.");
    if (motivo.empty()) return testa + "\n" + nome;
    if (motivo.find(nome) != std::string::npos) return testa + "\n" + motivo;
    return testa + "\n" + nome + ": " + motivo;
}

// A dot counts only after the last separator: "C:\a.b\pianta" has no extension although its folder
// contains a dot.
bool HaEstensione(const std::string& percorso) {
    const std::size_t barra = percorso.find_last_of("\\/");
    const std::size_t punto = percorso.find_last_of('.');
    return punto != std::string::npos && (barra == std::string::npos || punto > barra);
}

}  // namespace

DialogoSalvataggio DialogoSalvataggioComune() {
    return [](const RichiestaSalvataggio& r) {
        DialogoFile& d = DialogoComune();
        d.Filtro = r.filtro;
        d.EstensionePredefinita = r.estensione;
        d.NomeFile = r.nome;
        if (!r.cartella.empty()) d.CartellaIniziale = r.cartella;
        d.ChiediSovrascrittura = true;
        d.FileDeveEsistere = false;
        return d.MostraSalva() ? d.NomeFile : std::string();
    };
}

Integer& ContaImmagini() {
    static Integer conta = 0;
    return conta;
}

RichiestaSalvataggio RichiestaImmagine(Long formato) {
    const bool bmp = formato == 0;
    RichiestaSalvataggio r;
    r.filtro = bmp ? "File BMP (*.bmp)|*.bmp" : "File JPG (*.jpg)|*.jpg";
    r.estensione = bmp ? "bmp" : "jpg";
    char numero[16];
    // Pads to three digits and grows beyond them: 7 gives "Imm_007", 1000 gives "Imm_1000".
    std::snprintf(numero, sizeof numero, "%03d", static_cast<int>(ContaImmagini()));
    r.nome = std::string("Imm_") + numero + "." + r.estensione;
    r.cartella = CartellaDelLavoro();
    return r;
}

Esito EsportaImmagine(const DialogoSalvataggio& dialogo, const CodificaImmagine& codifica) {
    // The counter starts at 0, so the first export raises it to 1 before the name is built and
    // proposes "Imm_001".
    if (ContaImmagini() == 0) ContaImmagini() = 1;
    const RichiestaSalvataggio r = RichiestaImmagine(impostazioni.FormatoImmagine);
    std::string nome = dialogo ? dialogo(r) : std::string();
    if (nome.empty()) return Esito::Ok();
    if (!HaEstensione(nome)) nome += "." + r.estensione;

    std::string byte;
    Esito esito = codifica ? codifica(impostazioni.FormatoImmagine != 0, kQualitaJpeg, byte)
                           : Esito::Errore(InLingua("nessuna immagine da salvare", "no picture to save"));
    // Runs only after a successful encoding, so an encoder failure never touches the target.
    if (esito) esito = SostituisciFile(nome, byte);
    // A failed save uses up its number too, while a cancelled dialog has already returned and
    // keeps it. At 32767 the counter stops and that number is proposed again.
    if (ContaImmagini() < 32767) ++ContaImmagini();
    if (!esito) {
        MostraMessaggio(TestoImmagineNonSalvata(nome, esito.messaggio), TitoloAvviso(), Icona::Avviso);
        return Esito::ErroreMostrato(esito.messaggio);
    }
    return esito;
}

}  // namespace vantora::pianta
