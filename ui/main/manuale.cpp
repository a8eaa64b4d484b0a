#include "ui/main/manuale.h"

#include <QDesktopServices>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "core/platform/messages.h"
#include "core/platform/folders.h"
#include "core/platform/paths.h"

namespace vantora::ui {

void ApriDocumentoDesktop::Apri(const std::string& percorso) {
    (void)QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(PercorsoDiSistema(percorso))));
}

std::string PercorsoManuale(const std::string& cartellaProgramma) {
    std::string p = cartellaProgramma;
    if (!p.empty() && !EsSeparatore(p.back())) p += '/';
    return p + "Help/MANUALE_Vantora.pdf";
}

void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri) {
    const std::string percorso = PercorsoManuale(cartellaProgramma);
    struct stat st {};
    if (stat(PercorsoDiSistema(percorso).c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return;  // no manual: nothing
        MostraMessaggio("Error Manuale Non Trovato - " + std::to_string(e) + "\r\n" + std::strerror(e), "Vantora",
                        Icona::Avviso);
        return;
    }
    if (!S_ISREG(st.st_mode)) return;
    apri.Apri(percorso);
}

void ApriManuale() {
    ApriDocumentoDesktop desktop;
    ApriManuale(CartellaProgramma(), desktop);
}

}  // namespace vantora::ui
