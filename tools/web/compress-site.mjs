// Writes X.br and X.gz beside each file of the site worth compressing, so any static host can
// send them as they are (tools/web/serve.py does): brotli at its best quality, gzip at 9.
// A compressed copy at least as new as its file is kept.
//   node compress-site.mjs SITE_DIR [SKIPPED_NAME...]
import { readdirSync, readFileSync, renameSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const site = process.argv[2];
const skipped = new Set(process.argv.slice(3));
if (!site) {
  console.error("usage: node compress-site.mjs SITE_DIR");
  process.exit(2);
}
// Pictures are compressed already; small files gain nothing worth a second request path.
const kinds = /\.(wasm|js|data|html|webmanifest|json|txt|svg)$/;
const smallest = 1024;

function write(path, bytes) {
  writeFileSync(path + ".part", bytes);
  renameSync(path + ".part", path);
}

for (const name of readdirSync(site)) {
  const file = join(site, name);
  const info = statSync(file);
  if (!info.isFile() || !kinds.test(name) || info.size < smallest || skipped.has(name)) continue;
  const fresh = (copy) => {
    try { return statSync(copy).mtimeMs >= info.mtimeMs; } catch { return false; }
  };
  if (fresh(file + ".br") && fresh(file + ".gz")) continue;
  const bytes = readFileSync(file);
  write(file + ".br", brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
  write(file + ".gz", gzipSync(bytes, { level: 9 }));
}
