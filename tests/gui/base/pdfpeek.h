#pragma once
// Reads back what Qt's PDF writer put in a file: pages, fonts, images and
// the text runs of the content streams (each glyph placed by a Td move).
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace korvelt::test {

struct PdfTextRun {
    int glyphs = 0;
    std::vector<double> advances;  // x moves between glyphs, in text space
    double firstX = 0;             // x of the first glyph, in text space
};

struct PdfPeek {
    QByteArray raw;
    std::vector<QByteArray> contents;  // decompressed streams

    explicit PdfPeek(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            raw = f.readAll();
        qsizetype pos = 0;
        while ((pos = raw.indexOf("stream\n", pos)) >= 0) {
            pos += 7;
            const qsizetype end = raw.indexOf("endstream", pos);
            if (end < 0)
                break;
            // Deflated streams start with a zlib header; qUncompress wants
            // the size up front (16 MB is plenty for a test's page).
            const QByteArray body = raw.mid(pos, end - pos);
            if (body.startsWith('\x78')) {
                QByteArray z("\x01\x00\x00\x00", 4);
                contents.push_back(qUncompress(z + body));
            } else {
                contents.push_back(body);
            }
            pos = end + 9;  // past "endstream", which ends in "stream" too
        }
    }

    bool ok() const { return raw.startsWith("%PDF-"); }
    int pages() const { return static_cast<int>(raw.count("/Type /Page\n")); }
    bool hasImage() const { return raw.contains("/Subtype /Image"); }
    bool hasFont(const char* name) const { return raw.contains(QByteArray("/BaseFont /") + name); }
    double mediaWidth() const
    {
        const auto m = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ")).match(QString::fromLatin1(raw));
        return m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
    // Every text block (BT .. ET) of every content stream, in order.
    std::vector<PdfTextRun> textRuns() const
    {
        std::vector<PdfTextRun> out;
        static const QRegularExpression td(QStringLiteral("(-?[0-9.]+) (-?[0-9.]+) Td <[0-9A-Fa-f]+> Tj"));
        for (const QByteArray& c : contents) {
            const QString s = QString::fromLatin1(c);
            qsizetype pos = 0;
            while ((pos = s.indexOf(QLatin1String("BT\n"), pos)) >= 0) {
                const qsizetype end = s.indexOf(QLatin1String("ET"), pos);
                PdfTextRun run;
                auto it = td.globalMatch(s.mid(pos, end - pos));
                while (it.hasNext()) {
                    const auto m = it.next();
                    const double x = m.captured(1).toDouble();
                    if (run.glyphs == 0)
                        run.firstX = x;
                    else
                        run.advances.push_back(x);
                    ++run.glyphs;
                }
                if (run.glyphs > 0)
                    out.push_back(run);
                pos = end < 0 ? s.size() : end;
            }
        }
        return out;
    }
    // The sizes of the fonts set for text ("/F1 12 Tf"), in the units of
    // the painter that drew it.
    std::vector<double> fontSizes() const
    {
        std::vector<double> out;
        static const QRegularExpression tf(QStringLiteral("/F[0-9]+ ([0-9.]+) Tf"));
        for (const QByteArray& c : contents) {
            auto it = tf.globalMatch(QString::fromLatin1(c));
            while (it.hasNext())
                out.push_back(it.next().captured(1).toDouble());
        }
        return out;
    }
    // The scale of every "a 0 0 d e f cm" of the content streams, in order;
    // the first is the page's own.
    std::vector<double> cmScales() const
    {
        std::vector<double> out;
        static const QRegularExpression cm(QStringLiteral("(-?[0-9.]+) 0 0 -?[0-9.]+ -?[0-9.]+ -?[0-9.]+ cm"));
        for (const QByteArray& c : contents) {
            auto it = cm.globalMatch(QString::fromLatin1(c));
            while (it.hasNext())
                out.push_back(it.next().captured(1).toDouble());
        }
        return out;
    }
    // The scale and x offset of the first "a 0 0 d e f cm" of a page stream.
    std::pair<double, double> pageScale() const
    {
        static const QRegularExpression cm(QStringLiteral("([0-9.]+) 0 0 -?[0-9.]+ ([0-9.]+) -?[0-9.]+ cm"));
        for (const QByteArray& c : contents) {
            const auto m = cm.match(QString::fromLatin1(c));
            if (m.hasMatch())
                return {m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        return {1, 0};
    }
};

}  // namespace korvelt::test
