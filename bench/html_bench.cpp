// Parsing and laying out documents in the manual viewer, with the fixed
// metrics of the tests: the manual itself, and a large document whose links
// and anchors all share names. No display needed.
#include <benchmark/benchmark.h>

#include <string>

#include "manual/html_document.h"
#include "manual/manual_window.h"
#include "tests/manual/fixed_canvas.h"

namespace {

void parse(benchmark::State &state, const std::string &src) {
  FixedCanvas canvas;
  for (auto _ : state) {
    HtmlDocument doc(canvas);
    doc.set_html(src.c_str());
    benchmark::DoNotOptimize(doc.doc_h);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.size()));
}

void BM_ParseManual(benchmark::State &state) { parse(state, manual_document()); }

// About 1 MB: 30 000 anchors of one name, and as many links to the one
// anchor of another name, which comes last.
void BM_ParseRepeatedAnchors(benchmark::State &state) {
  std::string src;
  while (src.size() < (1u << 20))
    src += "<a name=here></a><a href=#end>go</a> ";
  src += "<a name=end></a>end";
  parse(state, src);
}

} // namespace

BENCHMARK(BM_ParseManual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRepeatedAnchors)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
