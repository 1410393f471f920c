// Pictures kept as text and the document-folder browser, on the program's
// own path:
// - BM_PicTextEncode / BM_PicTextDecode: the picture text of a photo of
//   about 10 MB (a real JPEG), written (GraphicToString) and read
//   (PicTextBytes); bytes per second are the photo's bytes. Target: 200 MB/s
//   or more each way.
// - BM_DocFolderList: TffMorvDocs::ListFiles over a folder of 2,000 files of
//   eight types, icons cached per extension. Target: under 200 ms.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "views/PicText.h"
#include "views/docfolder/MorvDocs.h"

using namespace morv;

namespace {

// A photo of noise: JPEG keeps it large (about 10 MB at this size).
const TMorvGraphic& Photo() {
  static const TMorvGraphic photo = [] {
    QImage image(2600, 1800, QImage::Format_RGB32);
    QRandomGenerator rng(4063);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) line[x] = rng.generate() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 100);
    TMorvGraphic graphic;
    QString error;
    LoadGraphic(bytes, TGraphicClass::JPEG, graphic, error);
    return graphic;
  }();
  return photo;
}

// 2,000 files of eight types (".pdf" and ".PDF" apart, one without extension).
void FillFolder(const QTemporaryDir& ADir) {
  const char* exts[] = {".pdf", ".PDF", ".jpg", ".png", ".docx", ".xlsx", ".txt", ""};
  for (int i = 0; i < 2000; ++i) {
    QFile f(ADir.filePath(QStringLiteral("Dokument %1%2").arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(exts[i % 8]))));
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4\n");
  }
}

}  // namespace

static void BM_PicTextEncode(benchmark::State& state) {
  const TMorvGraphic& photo = Photo();
  for (auto _ : state) benchmark::DoNotOptimize(GraphicToString(photo));
  state.SetBytesProcessed(state.iterations() * photo.Bytes.size());
  state.counters["photo_MB"] = double(photo.Bytes.size()) / 1e6;
}
BENCHMARK(BM_PicTextEncode)->Unit(benchmark::kMillisecond);

static void BM_PicTextDecode(benchmark::State& state) {
  const TMorvGraphic& photo = Photo();
  const QString text = GraphicToString(photo);
  for (auto _ : state) benchmark::DoNotOptimize(PicTextBytes(text));
  state.SetBytesProcessed(state.iterations() * photo.Bytes.size());
}
BENCHMARK(BM_PicTextDecode)->Unit(benchmark::kMillisecond);

static void BM_DocFolderList(benchmark::State& state) {
  QTemporaryDir dir;
  FillFolder(dir);
  TffMorvDocs docs;
  docs.SetDir(dir.path());
  for (auto _ : state) {
    docs.ListFiles();
    benchmark::DoNotOptimize(docs.DocInfoList().Count());
  }
}
BENCHMARK(BM_DocFolderList)->Unit(benchmark::kMillisecond);

// The first listing of a new form: the desktop is asked once per extension.
static void BM_DocFolderListCold(benchmark::State& state) {
  QTemporaryDir dir;
  FillFolder(dir);
  for (auto _ : state) {
    TffMorvDocs docs;
    docs.SetDir(dir.path());
    benchmark::DoNotOptimize(docs.DocInfoList().Count());
  }
}
BENCHMARK(BM_DocFolderListCold)->Unit(benchmark::kMillisecond);
