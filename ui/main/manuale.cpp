#include "ui/main/manuale.h"

#include <QDesktopServices>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/folders.h"
#include "core/platform/paths.h"

namespace vantora::ui {

bool ApriDocumentoDesktop::Apri(const std::string& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(PercorsoDiSistema(percorso))));
}

std::string PercorsoManuale(const std::string& cartellaProgramma) {
    std::string p = cartellaProgramma;
    if (!p.empty() && !EsSeparatore(p.back())) p += '/';
    return p + "Help/MANUALE_Vantora.pdf";
}

std::string TestoManualeMancante(const std::string& percorso) {
    if (Mod.LinguaInglese != 0) return "The manual was not found:\n" + percorso;
    return "Il manuale non è stato trovato:\n" + percorso;
}

std::string TestoManualeNonAperto(const std::string& percorso) {
    if (Mod.LinguaInglese != 0) return "The manual could not be opened:\n" + percorso;
    return "Impossibile aprire il manuale:\n" + percorso;
}

void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri) {
    const std::string percorso = PercorsoManuale(cartellaProgramma);
    const std::string sistema = PercorsoDiSistema(percorso);
    struct stat st {};
    if (stat(sistema.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            MostraMessaggio(TestoManualeMancante(sistema), TitoloAvviso(), Icona::Avviso);
            return;
        }
        MostraMessaggio("Error Manuale Non Trovato - " + std::to_string(e) + "\r\n" + std::strerror(e), "Vantora",
                        Icona::Avviso);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        MostraMessaggio(TestoManualeMancante(sistema), TitoloAvviso(), Icona::Avviso);
        return;
    }
    if (!apri.Apri(percorso)) MostraMessaggio(TestoManualeNonAperto(sistema), TitoloAvviso(), Icona::Avviso);
}

void ApriManuale() {
    ApriDocumentoDesktop desktop;
    ApriManuale(CartellaProgramma(), desktop);
}

}  // namespace vantora::ui
