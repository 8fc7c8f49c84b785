// Builds dist/: the page as one self-contained index.html (markup, the one
// stylesheet and the bundled modules inlined) and the three vendor scripts
// copied byte for byte from the pinned npm packages.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const pageDir = dirname(fileURLToPath(import.meta.url));
const rootDir = join(pageDir, '..');
const distDir = join(rootDir, 'dist');

const vendorFiles = [
  ['jspdf/dist/jspdf.umd.min.js', 'jspdf.umd.min.js'],
  ['jspdf-autotable/dist/jspdf.plugin.autotable.min.js', 'jspdf.plugin.autotable.min.js'],
  ['lucide/dist/umd/lucide.js', 'lucide.js'],
];

// `<!-- include: name.html -->` pulls in a markup fragment from page/markup/.
async function expandIncludes(html) {
  const pattern = /<!-- include: ([\w.-]+) -->/g;
  const names = [...html.matchAll(pattern)].map((m) => m[1]);
  const fragments = await Promise.all(names.map((name) => readFile(join(pageDir, 'markup', name), 'utf8')));
  let i = 0;
  return html.replace(pattern, () => fragments[i++].trimEnd());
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
  await Promise.all(
    vendorFiles.map(([from, to]) => copyFile(join(rootDir, 'node_modules', from), join(distDir, 'vendor', to))),
  );
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  await buildPage();
}
