#include "ui/planview/superficie_qt.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace vantora::pianta {

QColor ColoreQt(Long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

SuperficieQt::SuperficieQt(QSize dimensione) { Ridimensiona(dimensione); }

SuperficieQt::~SuperficieQt() { Termina(); }

void SuperficieQt::Ridimensiona(QSize dimensione) {
    Termina();
    dimensione = dimensione.expandedTo(QSize(1, 1));
    immagine_ = QImage(dimensione, QImage::Format_RGB32);
    larghezza_ = dimensione.width();
    altezza_ = dimensione.height();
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
    Sincronizza();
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

void SuperficieQt::Sincronizza() {
    if (!Dimensione) return;
    const QSize d = Dimensione().expandedTo(QSize(1, 1));
    if (d != immagine_.size()) Ridimensiona(d);
}

QPainter& SuperficieQt::Pittore() {
    if (!pittore_) Sincronizza();
    const bool persistente = Stato().persistente;
    if (pittore_ && suPersistente_ != persistente) Termina();
    if (!pittore_) {
        pittore_ = std::make_unique<QPainter>(persistente ? &immagine_ : &sovrapposta_);
        pittore_->setRenderHint(QPainter::Antialiasing, false);
        statoPittore_ = false;
        pennelloValido_ = false;
        suPersistente_ = persistente;
        modoPittore_ = kModoCopia;
    }
    if (modoPittore_ != Stato().modo) {
        // The XOR pen: each pixel of the pen's colour XORed with the picture.
        pittore_->setCompositionMode(Stato().modo == kModoXor ? QPainter::RasterOp_SourceXorDestination
                                                              : QPainter::CompositionMode_SourceOver);
        modoPittore_ = Stato().modo;
    }
    return *pittore_;
}

void SuperficieQt::ImpostaPenna(QPainter& p, Long colore) {
    const bool principale = &p == pittore_.get();
    const std::array<int, 3> chiave{colore, Stato().spessore, static_cast<int>(Stato().stile)};
    // Changing the painter's pen costs more than drawing a short line.
    if (principale && statoPittore_ && chiave == chiavePenna_) return;
    QPen penna(ColoreQt(colore));
    penna.setWidth(Stato().spessore);
    penna.setStyle(Stato().stile == StileLinea::Punteggiato   ? Qt::DotLine
                   : Stato().stile == StileLinea::PuntoTratto ? Qt::DashDotLine
                                                              : Qt::SolidLine);
    penna.setCosmetic(true);
    // Thick lines end half a width beyond their ends, as the picture box's
    // pens do; square ends keep them on the rasteriser's fast path (at two
    // pixels a round end looks the same).
    if (Stato().spessore > 1) {
        penna.setCapStyle(Qt::SquareCap);
        penna.setJoinStyle(Qt::MiterJoin);
    }
    if (principale) {
        chiavePenna_ = chiave;
        statoPittore_ = true;
    }
    p.setPen(penna);
}

void SuperficieQt::ImpostaPennello(QPainter& p) {
    const std::array<int, 2> chiave{Stato().stileRiempimento,
                                    Stato().stileRiempimento == kRiempimentoTrasparente ? 0 : Stato().coloreRiempimento};
    if (pennelloValido_ && chiave == chiavePennello_) return;
    chiavePennello_ = chiave;
    pennelloValido_ = true;
    p.setBrush(Pennello());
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
    ++pulizie_;
    Termina();
    Sincronizza();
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
        ImpostaPennello(p);
        p.drawRect(r);
    }
    Segnala();
}

void SuperficieQt::EseguiCerchio(PuntoVideo c, double r, Long colore) {
    QPainter& p = Pittore();
    // Small circles of a whole radius (node marks, rings), outlined or
    // solid: a stamp drawn once and copied, since the model display draws
    // several per element.
    const int stile = Stato().stileRiempimento;
    if (r <= 16 && r == std::floor(r) && (stile == kRiempimentoPieno || stile == kRiempimentoTrasparente) &&
        Stato().stile == StileLinea::Continuo && Stato().modo == kModoCopia) {
        const int raggio = static_cast<int>(r), spessore = Stato().spessore;
        const quint64 chiave = (static_cast<quint64>(static_cast<quint32>(colore)) << 32) ^
                               (static_cast<quint64>(stile == kRiempimentoPieno ? Stato().coloreRiempimento : -1) << 8) ^
                               static_cast<quint64>(raggio * 64 + spessore * 2 + (stile == kRiempimentoPieno ? 1 : 0));
        if (chiave != chiaveTimbro_ || !timbro_) {
        auto it = timbri_.find(chiave);
        if (it == timbri_.end()) {
            const int c0 = raggio + spessore + 1;
            QImage t(2 * c0 + 1, 2 * c0 + 1, QImage::Format_ARGB32_Premultiplied);
            t.fill(Qt::transparent);
            QPainter tp(&t);
            ImpostaPenna(tp, colore);
            tp.setBrush(Pennello());
            tp.drawEllipse(QPointF(c0, c0), r, r);
            tp.end();
            std::vector<Pixel> pixel;
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x)
                    if (qAlpha(t.pixel(x, y)) == 255) pixel.push_back({x - c0, y - c0, t.pixel(x, y)});
            it = timbri_.insert(chiave, std::move(pixel));
        }
        chiaveTimbro_ = chiave;
        timbro_ = &*it;
        }
        QImage& dest = Stato().persistente ? immagine_ : sovrapposta_;
        const int cx = static_cast<int>(std::nearbyint(c.x)), cy = static_cast<int>(std::nearbyint(c.y));
        const int w = dest.width(), h = dest.height();
        uchar* bits = dest.bits();
        const qsizetype riga = dest.bytesPerLine();
        const int margine = raggio + spessore + 1;
        if (cx >= margine && cy >= margine && cx + margine < w && cy + margine < h) {
            for (const Pixel& q : *timbro_) reinterpret_cast<QRgb*>(bits + (cy + q.dy) * riga)[cx + q.dx] = q.colore;
        } else {
            for (const Pixel& q : *timbro_) {
                const int x = cx + q.dx, y = cy + q.dy;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                reinterpret_cast<QRgb*>(bits + y * riga)[x] = q.colore;
            }
        }
        Segnala();
        return;
    }
    ImpostaPenna(p, colore);
    ImpostaPennello(p);
    p.drawEllipse(QPointF(c.x, c.y), r, r);
    Segnala();
}

void SuperficieQt::EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) {
    QPainter& p = Pittore();
    QPolygonF poli;
    poli.reserve(static_cast<qsizetype>(punti.size()));
    for (const PuntoVideo& q : punti) poli << QPointF(q.x, q.y);
    ImpostaPenna(p, colore);
    ImpostaPennello(p);
    p.drawPolygon(poli, Qt::OddEvenFill);
    Segnala();
}

void SuperficieQt::EseguiSpezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa) {
    QPainter& p = Pittore();
    QPolygonF poli;
    poli.reserve(static_cast<qsizetype>(punti.size()));
    for (const PuntoVideo& q : punti) poli << QPointF(q.x, q.y);
    ImpostaPenna(p, colore);
    if (!pennelloValido_ || chiavePennello_[0] != kRiempimentoTrasparente) {
        chiavePennello_ = {kRiempimentoTrasparente, 0};
        pennelloValido_ = true;
        p.setBrush(Qt::NoBrush);
    }
    if (chiusa)
        p.drawPolygon(poli);
    else
        p.drawPolyline(poli);
    Segnala();
}

namespace {

// Arial's vertical metrics, in font units.
constexpr double kEmArial = 2048;
constexpr double kAscesaArial = 1854;
constexpr double kCellaArial = 1854 + 434;

}  // namespace

double AvanzamentoMedioCifre(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
}

CarattereVista CarattereTestoVista(int altezza, int larghezza) {
    // Arial, or a face with its metrics. No style hint: with one, the toolkit
    // takes the generic sans-serif face before fontconfig's Arial substitutes.
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                   QStringLiteral("Nimbus Sans")});
    // Whole pixels, as the plan draws its lines: crisp small numbers, each
    // glyph copied without blending.
    f.setStyleStrategy(QFont::NoAntialias);
    const int h = std::max(1, altezza);
    // The cell height (ascent + descent) is the requested height, as Arial
    // fills it: its cell is 2288/2048 of its em. The faces that stand in for
    // Arial share its widths but not always its cell (Nimbus Sans's is about
    // a fifth taller, and measured it would draw the digits that much
    // smaller), so the em comes from Arial's proportion, not the face's.
    const int em = std::max(1, static_cast<int>(std::lround(h * kEmArial / kCellaArial)));
    f.setPixelSize(em);
    // The character width is the cell of each character the labels write
    // (numbers): the stretch comes from the advance the face draws for the
    // ten digits, not from its own average-width table, which differs between
    // the faces that stand in for Arial.
    if (larghezza > 0) {
        const double cifra = AvanzamentoMedioCifre(f);
        // The face found at its own width is kept by name: asked for another
        // width, the toolkit may choose another style of the family (the
        // italic of Nimbus Sans) rather than stretch the upright one.
        const QFontInfo trovato(f);
        f.setFamilies({});
        f.setFamily(trovato.family());
        f.setStyleName(trovato.styleName());
        if (cifra > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * larghezza / cifra)), 1, 4000));
    }
    // The text hangs from the top of the cell: the baseline lies Arial's
    // ascent below it.
    return {f, em * kAscesaArial / kEmArial};
}

const SuperficieQt::Carattere& SuperficieQt::Font(int altezza, int larghezza) {
    const quint64 chiave = (static_cast<quint64>(static_cast<quint32>(altezza)) << 32) | static_cast<quint32>(larghezza);
    auto it = fonts_.find(chiave);
    if (it != fonts_.end()) return *it;
    return *fonts_.insert(chiave, CarattereTestoVista(altezza, larghezza));
}

const SuperficieQt::Glifo& SuperficieQt::GlifoDi(quint64 chiaveFont, const QFont& font, double ascesa,
                                                 char32_t carattere) {
    QHash<char32_t, Glifo>& tabella = glifi_[chiaveFont];
    auto it = tabella.find(carattere);
    if (it != tabella.end()) return *it;
    const QString s = QString(QChar(static_cast<char16_t>(carattere)));
    const QFontMetricsF m(font);
    Glifo g;
    g.avanzamento = m.horizontalAdvance(s);
    const int larghezza = static_cast<int>(std::ceil(g.avanzamento)) + 5;
    const int altezza = static_cast<int>(std::ceil(m.height())) + 5;
    QImage img(larghezza, altezza, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPointF(2, 2 + ascesa), s);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const int a = qAlpha(img.pixel(x, y)); a > 0) g.pixel.push_back({x - 2, y - 2, a == 255 ? 256 : a});
    return *tabella.insert(carattere, g);
}

void SuperficieQt::EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement, const std::string& testo,
                               Long colore) {
    QPainter& p = Pittore();
    const Carattere& c = Font(altezza, larghezza);
    const QString t = QString::fromStdString(testo);
    const quint64 chiave = (static_cast<quint64>(static_cast<quint32>(altezza)) << 32) | static_cast<quint32>(larghezza);
    bool semplice = escapement % 360 == 0 && Stato().modo == kModoCopia;
    for (const QChar q : t)
        if (q.unicode() < 32 || q.unicode() > 126) semplice = false;
    if (semplice) {
        QImage& dest = Stato().persistente ? immagine_ : sovrapposta_;
        const QColor col = ColoreQt(colore);
        const unsigned cr = static_cast<unsigned>(col.red()), cg = static_cast<unsigned>(col.green()),
                       cb = static_cast<unsigned>(col.blue());
        const QRgb pieno = col.rgb();
        const int w = dest.width(), h = dest.height();
        uchar* bits = dest.bits();
        const qsizetype riga = dest.bytesPerLine();
        double x = angolo.x;
        const int y0 = static_cast<int>(std::nearbyint(angolo.y));
        for (const QChar q : t) {
            const Glifo& g = GlifoDi(chiave, c.font, c.ascesa, q.unicode());
            const int x0 = static_cast<int>(std::nearbyint(x));
            for (const Copertura& k : g.pixel) {
                const int xx = x0 + k.dx, y = y0 + k.dy;
                if (xx < 0 || y < 0 || xx >= w || y >= h) continue;
                QRgb& d = reinterpret_cast<QRgb*>(bits + y * riga)[xx];
                if (k.alfa == 256) {
                    d = pieno;
                    continue;
                }
                const unsigned a = static_cast<unsigned>(k.alfa), na = 256 - a;
                d = qRgba(static_cast<int>((cr * a + qRed(d) * na) >> 8), static_cast<int>((cg * a + qGreen(d) * na) >> 8),
                          static_cast<int>((cb * a + qBlue(d) * na) >> 8), static_cast<int>((255 * a + qAlpha(d) * na) >> 8));
            }
            x += g.avanzamento;
        }
        Segnala();
        return;
    }
    p.setFont(c.font);
    p.setPen(ColoreQt(colore));
    statoPittore_ = false;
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

double SuperficieQt::LarghezzaTesto(int altezza, int larghezza, const std::string& testo) {
    const Carattere& c = Font(altezza, larghezza);
    const QString t = QString::fromStdString(testo);
    const QFontMetricsF m(c.font);
    // The plain texts are laid glyph by glyph (no kerning): the wider of the
    // two measures.
    double somma = 0;
    for (const QChar q : t) somma += m.horizontalAdvance(q);
    return std::max(somma, m.horizontalAdvance(t));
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
