// Lint rules for the page, its tests and the benchmarks: ESLint's
// recommended set, no import cycles between modules, and the page's layers
// (main.js -> actions.js -> ui -> core; inside ui, a feature folder uses
// only kit/ and saved/; inside core, measure/ is the floor and text/ and
// saved/ stand on it alone).
import js from '@eslint/js';
import importPlugin from 'eslint-plugin-import';
import globals from 'globals';

const UI_FEATURES = ['pieces', 'book', 'kept', 'result', 'settings', 'shipment', 'bol'];

// Which folder of the page may import which: crossing features is the work
// of actions.js, never of one feature reaching into another.
function pageLayers() {
  const src = './page/src';
  return [
    {
      target: `${src}/core`,
      from: [`${src}/ui`, `${src}/actions.js`, `${src}/main.js`, `${src}/session.js`],
      message: 'core/ is pure: it never reaches the DOM side.',
    },
    { target: `${src}/core/measure`, from: `${src}/core`, except: ['./measure'], message: 'measure/ is the floor.' },
    {
      target: `${src}/core/saved`,
      from: `${src}/core`,
      except: ['./saved', './measure'],
      message: 'saved/ holds the rules of the storage itself: it stands on measure/ alone.',
    },
    {
      target: `${src}/core/text`,
      from: `${src}/core`,
      except: ['./text', './measure'],
      message: 'text/ holds the text rules every subject shares: it stands on measure/ alone.',
    },
    {
      target: `${src}/core/shipment/shipment.js`,
      from: `${src}/core/book`,
      message: 'The shipment record does not depend on the quote book.',
    },
    { target: `${src}/ui/kit`, from: `${src}/ui`, except: ['./kit'], message: 'kit/ serves every feature.' },
    { target: `${src}/ui/saved`, from: `${src}/ui`, except: ['./saved', './kit'], message: 'saved/ uses only kit/.' },
    ...UI_FEATURES.map((feature) => ({
      target: `${src}/ui/${feature}`,
      from: `${src}/ui`,
      except: [`./${feature}`, './kit', './saved'],
      message: 'A feature uses kit/ and saved/; actions.js crosses features.',
    })),
  ];
}

export default [
  { ignores: ['build/', 'dist/', 'node_modules/'] },
  js.configs.recommended,
  {
    plugins: { import: importPlugin },
    languageOptions: { ecmaVersion: 2023, sourceType: 'module' },
    rules: { 'import/no-cycle': ['error', { ignoreExternal: true }] },
  },
  {
    files: ['page/src/**/*.js'],
    languageOptions: { globals: globals.browser },
    rules: { 'import/no-restricted-paths': ['error', { zones: pageLayers() }] },
  },
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  // Functions handed to WebDriver's executeScript run inside the page.
  {
    files: ['tests/e2e/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
