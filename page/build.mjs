// Builds dist/: the page as one self-contained index.html (markup, the one
// stylesheet and the bundled modules inlined), the three vendor scripts
// copied byte for byte from the pinned npm packages, and the quote's font
// faces cut from a system font.
import { build } from 'esbuild';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { QUOTE_FONT_FILES, QUOTE_FONT_RANGES } from './src/core/quote/quote-font.js';

const pageDir = dirname(fileURLToPath(import.meta.url));
const rootDir = join(pageDir, '..');
const distDir = join(rootDir, 'dist');

const vendorFiles = [
  ['jspdf/dist/jspdf.umd.min.js', 'jspdf.umd.min.js'],
  ['jspdf-autotable/dist/jspdf.plugin.autotable.min.js', 'jspdf.plugin.autotable.min.js'],
  ['lucide/dist/umd/lucide.js', 'lucide.js'],
];

// System fonts that cover the quote's ranges (Debian's fonts-dejavu-core,
// else fonts-noto-core), by face; the first one present is used.
const QUOTE_FONT_SOURCES = [
  {
    normal: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
    bold: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
  },
  {
    normal: '/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf',
    bold: '/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf',
  },
];

// Debian's python3-fonttools is installed for the system interpreter, which
// a python3 earlier on the path may not be.
const SYSTEM_PYTHON = '/usr/bin/python3';

const hex = (n) => n.toString(16).toUpperCase().padStart(4, '0');

// Writes the quote's two faces into `outDir` (under their bundle names),
// cut to the covered ranges, without hinting or layout tables the PDF writer
// does not use: about 55 KB each instead of 700.
export async function buildQuoteFonts(outDir) {
  const source = QUOTE_FONT_SOURCES.find((faces) => Object.values(faces).every((path) => existsSync(path)));
  if (!source) throw new Error('No font for the quote: install fonts-dejavu-core (scripts/setup.sh)');
  const unicodes = QUOTE_FONT_RANGES.map(([first, last]) => `U+${hex(first)}-${hex(last)}`).join(',');
  await Promise.all(
    Object.entries(QUOTE_FONT_FILES).map(async ([face, name]) => {
      const output = join(outDir, name);
      await mkdir(dirname(output), { recursive: true });
      await promisify(execFile)(SYSTEM_PYTHON, [
        '-m',
        'fontTools.subset',
        source[face],
        `--unicodes=${unicodes}`,
        `--output-file=${output}`,
        '--layout-features=',
        '--no-hinting',
        '--desubroutinize',
        '--drop-tables+=FFTM',
      ]);
    }),
  );
}

// `<!-- include: name.html -->` pulls in a markup fragment from page/markup/,
// whose own includes are pulled in as well. `<!-- include: name.html
// key="value" … -->` fills the fragment's `{{key}}` marks, so one fragment
// serves several places; a mark left unfilled fails the build.
const INCLUDE = /<!-- include: ([\w.-]+)((?: \w+="[^"]*")*) -->/g;

function filled(fragment, name, params) {
  const values = Object.fromEntries([...params.matchAll(/(\w+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
  return fragment.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!(key in values)) throw new Error(`${name}: no value for {{${key}}}`);
    return values[key];
  });
}

async function expandIncludes(html, depth = 0) {
  if (depth > 4) throw new Error('markup includes nest too deep');
  const found = [...html.matchAll(INCLUDE)];
  if (found.length === 0) return html;
  const fragments = await Promise.all(
    found.map(async ([, name, params]) => {
      const fragment = await readFile(join(pageDir, 'markup', name), 'utf8');
      return expandIncludes(filled(fragment.trimEnd(), name, params), depth + 1);
    }),
  );
  let i = 0;
  return html.replace(INCLUDE, () => fragments[i++]);
}

async function bundleScript() {
  const result = await build({
    entryPoints: [join(pageDir, 'src', 'main.js')],
    bundle: true,
    format: 'iife',
    target: 'safari16',
    write: false,
    legalComments: 'none',
  });
  // A literal "</script" inside the bundle would end the inline block early.
  return result.outputFiles[0].text.replace(/<\/script/gi, '<\\/script');
}

export async function buildPage() {
  const [template, style, script] = await Promise.all([
    readFile(join(pageDir, 'index.html'), 'utf8'),
    readFile(join(pageDir, 'styles.css'), 'utf8'),
    bundleScript(),
  ]);
  const markup = await expandIncludes(template);
  const html = markup
    .replace('/* page-style */', () => style.trimEnd())
    .replace('/* page-script */', () => script.trimEnd());
  await mkdir(join(distDir, 'vendor'), { recursive: true });
  await writeFile(join(distDir, 'index.html'), html);
  await Promise.all([
    ...vendorFiles.map(([from, to]) => copyFile(join(rootDir, 'node_modules', from), join(distDir, 'vendor', to))),
    buildQuoteFonts(distDir),
  ]);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  await buildPage();
}
