#include "ui/planview/superficie_qt.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace vantora::pianta {

QColor ColoreQt(Long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

SuperficieQt::SuperficieQt(QSize dimensione) { Ridimensiona(dimensione); }

SuperficieQt::~SuperficieQt() { Termina(); }

void SuperficieQt::Ridimensiona(QSize dimensione) {
    Termina();
    dimensione = dimensione.expandedTo(QSize(1, 1));
    immagine_ = QImage(dimensione, QImage::Format_RGB32);
    immagine_.fill(ColoreQt(ColoreSfondo()));
    sovrapposta_ = QImage(dimensione, QImage::Format_ARGB32_Premultiplied);
    sovrapposta_.fill(Qt::transparent);
    focus_.clear();
    Segnala();
}

void SuperficieQt::Termina() {
    if (pittore_) pittore_->end();
    pittore_.reset();
}

const QImage& SuperficieQt::Immagine() {
    Termina();
    return immagine_;
}

const QImage& SuperficieQt::Sovrapposta() {
    Termina();
    return sovrapposta_;
}

void SuperficieQt::Dipingi(QPainter& p) {
    Termina();
    sporca_ = false;
    p.drawImage(0, 0, immagine_);
    p.drawImage(0, 0, sovrapposta_);
    if (focus_.empty()) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    QPen penna(Qt::white, 1, Qt::DotLine);
    p.setPen(penna);
    p.setBrush(Qt::NoBrush);
    for (const QRect& r : focus_)
        if (!r.isEmpty()) p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

QImage SuperficieQt::Composta() {
    QImage c = Immagine().convertToFormat(QImage::Format_RGB32);
    QPainter p(&c);
    Dipingi(p);
    return c;
}

void SuperficieQt::Segnala() {
    if (sporca_) return;
    sporca_ = true;
    if (Modificata) Modificata();
}

QPainter& SuperficieQt::Pittore() {
    const bool persistente = Stato().persistente;
    if (pittore_ && suPersistente_ != persistente) Termina();
    if (!pittore_) {
        pittore_ = std::make_unique<QPainter>(persistente ? &immagine_ : &sovrapposta_);
        pittore_->setRenderHint(QPainter::Antialiasing, false);
        suPersistente_ = persistente;
    }
    return *pittore_;
}

void SuperficieQt::ImpostaPenna(QPainter& p, Long colore) {
    QPen penna(ColoreQt(colore));
    penna.setWidth(Stato().spessore);
    penna.setStyle(Stato().stile == StileLinea::Punteggiato ? Qt::DotLine : Qt::SolidLine);
    if (Stato().spessore > 1) {
        penna.setCapStyle(Qt::RoundCap);
        penna.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(penna);
}

QBrush SuperficieQt::Pennello() const {
    const QColor c = ColoreQt(Stato().coloreRiempimento);
    switch (Stato().stileRiempimento) {
        case 0: return QBrush(c, Qt::SolidPattern);
        case 2: return QBrush(c, Qt::HorPattern);
        case 3: return QBrush(c, Qt::VerPattern);
        case 4: return QBrush(c, Qt::BDiagPattern);
        case 5: return QBrush(c, Qt::FDiagPattern);
        case 6: return QBrush(c, Qt::CrossPattern);
        case 7: return QBrush(c, Qt::DiagCrossPattern);
        default: return QBrush(Qt::NoBrush);
    }
}

void SuperficieQt::EseguiPulisci() {
    Termina();
    immagine_.fill(ColoreQt(ColoreSfondo()));
    sovrapposta_.fill(Qt::transparent);
    focus_.clear();
    Segnala();
}

void SuperficieQt::EseguiLinea(PuntoVideo a, PuntoVideo b, Long colore) {
    QPainter& p = Pittore();
    ImpostaPenna(p, colore);
    p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    Segnala();
}

void SuperficieQt::EseguiRettangolo(PuntoVideo a, PuntoVideo b, Long colore, bool pieno) {
    QPainter& p = Pittore();
    const QRectF r = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    if (pieno) {
        p.fillRect(r.adjusted(0, 0, 1, 1), ColoreQt(colore));
    } else {
        ImpostaPenna(p, colore);
        p.setBrush(Pennello());
        p.drawRect(r);
    }
    Segnala();
}

void SuperficieQt::EseguiCerchio(PuntoVideo c, double r, Long colore) {
    QPainter& p = Pittore();
    ImpostaPenna(p, colore);
    p.setBrush(Pennello());
    p.drawEllipse(QPointF(c.x, c.y), r, r);
    Segnala();
}

void SuperficieQt::EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) {
    QPainter& p = Pittore();
    QPolygonF poli;
    poli.reserve(static_cast<qsizetype>(punti.size()));
    for (const PuntoVideo& q : punti) poli << QPointF(q.x, q.y);
    ImpostaPenna(p, colore);
    p.setBrush(Pennello());
    p.drawPolygon(poli, Qt::OddEvenFill);
    Segnala();
}

const SuperficieQt::Carattere& SuperficieQt::Font(int altezza, int larghezza) {
    const quint64 chiave = (static_cast<quint64>(static_cast<quint32>(altezza)) << 32) | static_cast<quint32>(larghezza);
    auto it = fonts_.find(chiave);
    if (it != fonts_.end()) return *it;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    const int h = std::max(1, altezza);
    f.setPixelSize(h);
    // The cell height (ascent + descent) is the requested height.
    {
        const QFontMetricsF m(f);
        if (m.height() > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(h * h / m.height()))));
    }
    if (larghezza > 0) {
        const QFontMetricsF m(f);
        const double media = m.averageCharWidth();
        if (media > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * larghezza / media)), 1, 4000));
    }
    Carattere c{f, QFontMetricsF(f).ascent()};
    return *fonts_.insert(chiave, c);
}

void SuperficieQt::EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement, const std::string& testo,
                               Long colore) {
    QPainter& p = Pittore();
    const Carattere& c = Font(altezza, larghezza);
    p.setFont(c.font);
    p.setPen(ColoreQt(colore));
    const QString t = QString::fromStdString(testo);
    if (escapement % 360 == 0) {
        p.drawText(QPointF(angolo.x, angolo.y + c.ascesa), t);
    } else {
        p.save();
        p.translate(angolo.x, angolo.y);
        p.rotate(-escapement);
        p.drawText(QPointF(0, c.ascesa), t);
        p.restore();
    }
    Segnala();
}

void SuperficieQt::EseguiRettangoloFocus(int sinistra, int alto, int destra, int basso) {
    if (destra <= sinistra || basso <= alto) return;  // an empty rectangle draws nothing
    const QRect r(QPoint(sinistra, alto), QPoint(destra - 1, basso - 1));
    const auto it = std::find(focus_.begin(), focus_.end(), r);
    if (it != focus_.end())
        focus_.erase(it);
    else
        focus_.push_back(r);
    Segnala();
}

}  // namespace vantora::pianta
