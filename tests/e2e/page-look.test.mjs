// The calculator page as the real engine draws it on a first run: texts,
// palettes, icons, libraries and the look rules that other features rely on.
import assert from 'node:assert/strict';
import { after, describe, it } from 'node:test';
import { useApp } from './harness.mjs';

const LIGHT = {
  '--primary': '#2563eb',
  '--primary-hover': '#1d4ed8',
  '--bg-color': '#f1f5f9',
  '--card-bg': '#ffffff',
  '--text-main': '#1e293b',
  '--text-muted': '#64748b',
  '--border-radius': '12px',
  '--shadow': '0 4px 6px -1px rgb(0 0 0 / 0.1)',
  '--input-bg': '#ffffff',
  '--input-border': '#e2e8f0',
  '--input-focus-ring': 'rgba(37, 99, 235, 0.1)',
  '--border-color': '#e2e8f0',
  '--table-header-bg': '#f8fafc',
  '--table-hover': '#f1f5f9',
  '--highlight-bg': '#dbeafe',
  '--highlight-text': '#1e3a8a',
  '--modal-bg': 'rgba(0, 0, 0, 0.5)',
  '--error-color': '#ef4444',
  '--error-bg': 'rgba(239, 68, 68, 0.08)',
};

// Every token but --border-radius, --modal-bg and --error-color is redefined.
const DARK = {
  ...LIGHT,
  '--primary': '#60a5fa',
  '--primary-hover': '#3b82f6',
  '--bg-color': '#1a1a1a',
  '--card-bg': '#2b2b2b',
  '--text-main': '#f0f0f0',
  '--text-muted': '#a0a0a0',
  '--shadow': '0 4px 6px -1px rgb(0 0 0 / 0.5)',
  '--input-bg': '#1a1a1a',
  '--input-border': '#3d3d3d',
  '--input-focus-ring': 'rgba(96, 165, 250, 0.2)',
  '--border-color': '#3d3d3d',
  '--table-header-bg': '#1a1a1a',
  '--table-hover': '#363636',
  '--highlight-bg': '#1e3a8a',
  '--highlight-text': '#ffffff',
  '--error-bg': 'rgba(239, 68, 68, 0.15)',
};

// Computed colours of a few regions in each theme: shows that the rules take
// their colours from the tokens rather than from fixed values.
const THEMED_LOOK = [
  { selector: 'body', property: 'background-color', light: 'rgb(241, 245, 249)', dark: 'rgb(26, 26, 26)' },
  { selector: 'body', property: 'color', light: 'rgb(30, 41, 59)', dark: 'rgb(240, 240, 240)' },
  { selector: '.card', property: 'background-color', light: 'rgb(255, 255, 255)', dark: 'rgb(43, 43, 43)' },
  { selector: '#class-result', property: 'color', light: 'rgb(37, 99, 235)', dark: 'rgb(96, 165, 250)' },
  { selector: '#calculate-btn', property: 'background-color', light: 'rgb(37, 99, 235)', dark: 'rgb(96, 165, 250)' },
  // text on the accent fill and muted text on the result box: darker than
  // their palette colours where these would not be readable
  { selector: '#calculate-btn', property: 'color', light: 'rgb(255, 255, 255)', dark: 'rgb(26, 26, 26)' },
  { selector: '.result-label', property: 'color', light: 'rgb(85, 100, 119)', dark: 'rgb(160, 160, 160)' },
  { selector: '#nmfc-search', property: 'background-color', light: 'rgb(255, 255, 255)', dark: 'rgb(26, 26, 26)' },
  { selector: '#nmfc-search', property: 'border-top-color', light: 'rgb(226, 232, 240)', dark: 'rgb(61, 61, 61)' },
  { selector: 'th', property: 'background-color', light: 'rgb(248, 250, 252)', dark: 'rgb(26, 26, 26)' },
  {
    selector: '#dim-unit-toggle .active',
    property: 'background-color',
    light: 'rgb(37, 99, 235)',
    dark: 'rgb(96, 165, 250)',
  },
  { selector: '.modal-content', property: 'background-color', light: 'rgb(255, 255, 255)', dark: 'rgb(43, 43, 43)' },
  { selector: '.icon-btn svg', property: 'stroke', light: 'rgb(30, 41, 59)', dark: 'rgb(240, 240, 240)' },
];

// Reads tokens as the given element sees them.
function tokens(driver, selector, names) {
  return driver.executeScript(
    `const style = getComputedStyle(document.querySelector(arguments[0]));
     return Object.fromEntries(arguments[1].map((n) => [n, style.getPropertyValue(n).trim()]));`,
    selector,
    names,
  );
}

function computed(driver, selector, property) {
  return driver.executeScript(
    'return getComputedStyle(document.querySelector(arguments[0])).getPropertyValue(arguments[1]);',
    selector,
    property,
  );
}

// Colours fade over 0.3 s, so a changed value is read once it has settled.
async function settledStyle(driver, selector, property, expected) {
  const deadline = Date.now() + 3000;
  let value;
  do {
    value = await computed(driver, selector, property);
    if (value === expected) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  } while (Date.now() < deadline);
  return value;
}

function setTheme(driver, dark) {
  return driver.executeScript('document.body.classList.toggle("dark-mode", arguments[0]);', dark);
}

describe('calculator page on a first run', () => {
  const app = useApp();

  it('shows every initial text', async () => {
    const cases = [
      ['.main-title h1', 'Freight Class Calculator'],
      ['.unit-row', 'Dimensions in cm Weight lbs kg'],
      ['#dim-unit-toggle .active', 'in'],
      ['#wt-unit-toggle .active', 'lbs'],
      ['.pieces-col-headers', '# L (in) W (in) H (in) Wt (lbs) Qty'],
      ['#err-pieces', 'All pieces need valid dimensions and weight.'],
      ['#add-piece-btn', 'Add Piece'],
      ['#calculate-btn', 'Calculate Class'],
      ['#clear-btn', 'Clear'],
      ['.result-label', 'Freight Class'],
      ['#class-result', '--'],
      ['.density-info', 'Density: 0.00 lb/ft³'],
      ['#density-result', '0.00'],
      ['.gauge-labels', 'Class 500 Low density Class 50 High density'],
      ['#copy-btn', 'Copy'],
      ['#pdf-btn', 'PDF'],
      ['.nmfc-section h3', 'NMFC Commodity Lookup'],
      ['#nmfc-results', 'Type to search commodities'],
      ['.reference-section h3', 'Density Reference'],
      ['.reference-section thead', 'Class Min Density (lb/ft³) Example Items'],
      ['#business-name-display', ''],
      ['.modal-header', 'Settings'],
      ['.modal-tabs', 'Branding Defaults History Addresses Products'],
      ['.tab-btn.active', 'Branding'],
      ['#modal-footer', 'Cancel Save Changes'],
    ];
    // Text nodes joined by spaces, so "Class 500<br><small>Low density" reads as two words.
    const texts = await app.driver.executeScript(
      `return arguments[0].map((selector) => {
         const element = document.querySelector(selector);
         if (!element) return null;
         const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
         const parts = [];
         while (walker.nextNode()) parts.push(walker.currentNode.data);
         return parts.join(' ').replace(/\\s+/g, ' ').trim();
       });`,
      cases.map(([selector]) => selector),
    );
    assert.deepEqual(Object.fromEntries(cases.map(([selector], i) => [selector, texts[i]])), Object.fromEntries(cases));
    assert.equal(await app.driver.getTitle(), 'Tarnwick');
    assert.equal(
      await app.driver.executeScript('return document.getElementById("nmfc-search").placeholder'),
      'Search by commodity name or NMFC code…',
    );
    assert.deepEqual(
      await app.driver.executeScript('return [...document.querySelectorAll(".tab-btn")].map((b) => b.dataset.tab)'),
      ['branding', 'defaults', 'history', 'addresses', 'products'],
    );
  });

  it('starts with the gauge dimmed, the error line, logo, name and dialog hidden', async () => {
    const state = await app.driver.executeScript(`
      const byId = (id) => document.getElementById(id);
      const display = (el) => getComputedStyle(el).display;
      return {
        resultsOpacity: getComputedStyle(byId('results-area')).opacity,
        gaugeOpacity: getComputedStyle(document.querySelector('.gauge-bar')).opacity,
        resultsActive: byId('results-area').classList.contains('active'),
        marker: byId('gauge-marker').style.left,
        errorLine: display(byId('err-pieces')),
        logo: display(byId('business-logo')),
        logoSource: byId('business-logo').getAttribute('src'),
        logoAlt: byId('business-logo').alt,
        name: display(byId('business-name-display')),
        dialog: display(byId('settings-modal')),
        brandingTab: display(byId('tab-branding')),
        historyTab: display(byId('tab-history')),
      };`);
    assert.deepEqual(state, {
      resultsOpacity: '1',
      gaugeOpacity: '0.45',
      resultsActive: false,
      marker: '0%',
      errorLine: 'none',
      logo: 'none',
      logoSource: null,
      logoAlt: 'Logo',
      name: 'none',
      dialog: 'none',
      brandingTab: 'block',
      historyTab: 'none',
    });
  });

  it('has the three libraries loaded', async () => {
    const kinds = await app.driver.executeScript(`return {
      createIcons: typeof lucide?.createIcons,
      jsPDF: typeof jspdf?.jsPDF,
      autoTable: typeof jspdf?.jsPDF?.API?.autoTable,
    }`);
    assert.deepEqual(kinds, { createIcons: 'function', jsPDF: 'function', autoTable: 'function' });
  });

  it('draws the icons as svg in the stroke colour of their control', async () => {
    const icons = await app.driver.executeScript(`return {
      placeholders: document.querySelectorAll('i[data-lucide]').length,
      drawn: [...document.querySelectorAll('svg[data-lucide]')]
        .filter((svg) => svg.childElementCount > 0)
        .map((svg) => svg.dataset.lucide),
      searchIcon: (() => {
        const icon = document.querySelector('.nmfc-search-wrapper svg');
        const box = icon.getBoundingClientRect();
        const field = document.getElementById('nmfc-search').getBoundingClientRect();
        return { width: box.width, fromLeft: box.left - field.left, pointerEvents: getComputedStyle(icon).pointerEvents };
      })(),
    }`);
    assert.equal(icons.placeholders, 0);
    // All but "sun" and "check", which only captions drawn later carry.
    const names = [
      'moon',
      'settings',
      'plus',
      'x-circle',
      'copy',
      'file-text',
      'search',
      'x',
      'save',
      'upload',
      'rotate-ccw',
      'copy-check',
      'download',
      'trash-2',
    ];
    for (const name of names) {
      assert.ok(icons.drawn.includes(name), `icon ${name} drawn (drawn: ${icons.drawn.join(', ')})`);
    }
    assert.deepEqual(icons.searchIcon, { width: 16, fromLeft: 12, pointerEvents: 'none' });
  });

  it('defines the light palette on the root', async () => {
    assert.deepEqual(await tokens(app.driver, ':root', Object.keys(LIGHT)), LIGHT);
    assert.deepEqual(await tokens(app.driver, 'body', Object.keys(LIGHT)), LIGHT);
  });

  it('uses the base font and border-box sizing everywhere', async () => {
    const base = await app.driver.executeScript(`return ['body', '#calculate-btn', '#nmfc-search', 'th']
      .map((s) => getComputedStyle(document.querySelector(s)))
      .map((style) => [style.fontFamily, style.boxSizing, style.marginTop])`);
    for (const [font, sizing, margin] of base) {
      assert.match(font, /^"?Segoe UI"?, sans-serif$/);
      assert.equal(sizing, 'border-box');
      assert.equal(margin, '0px');
    }
  });

  describe('themes', () => {
    after(async () => {
      await setTheme(app.driver, false);
      await app.driver.executeScript('document.documentElement.style.removeProperty("--primary")');
    });

    it('redefines the dark palette on the body only', async () => {
      await setTheme(app.driver, true);
      assert.deepEqual(await tokens(app.driver, 'body', Object.keys(DARK)), DARK);
      assert.equal((await tokens(app.driver, ':root', ['--primary']))['--primary'], '#2563eb');
    });

    for (const theme of ['light', 'dark']) {
      it(`colours the regions from the ${theme} palette`, async () => {
        await setTheme(app.driver, theme === 'dark');
        await app.driver.executeScript('document.getElementById("settings-modal").classList.add("open")');
        try {
          for (const look of THEMED_LOOK) {
            const value = await settledStyle(app.driver, look.selector, look.property, look[theme]);
            assert.equal(value, look[theme], `${look.selector} ${look.property}`);
          }
        } finally {
          await app.driver.executeScript('document.getElementById("settings-modal").classList.remove("open")');
        }
      });
    }

    it('lets an inline brand colour on the root win only in the light theme', async () => {
      const { driver } = app;
      await driver.executeScript('document.documentElement.style.setProperty("--primary", "#ff5500")');
      await setTheme(driver, false);
      assert.equal(await settledStyle(driver, '#class-result', 'color', 'rgb(255, 85, 0)'), 'rgb(255, 85, 0)');
      assert.equal(
        await settledStyle(driver, '#calculate-btn', 'background-color', 'rgb(255, 85, 0)'),
        'rgb(255, 85, 0)',
      );
      assert.deepEqual(await tokens(driver, 'body', ['--primary-hover', '--input-focus-ring']), {
        '--primary-hover': '#1d4ed8',
        '--input-focus-ring': 'rgba(37, 99, 235, 0.1)',
      });
      const calculate = await driver.findElement({ id: 'calculate-btn' });
      await driver.actions().move({ origin: calculate }).perform();
      try {
        assert.equal(
          await settledStyle(driver, '#calculate-btn', 'background-color', 'rgb(29, 78, 216)'),
          'rgb(29, 78, 216)',
          'the hover fill keeps the palette value',
        );
      } finally {
        await driver.actions().move({ x: 1, y: 1 }).perform();
      }

      await setTheme(driver, true);
      assert.equal(await settledStyle(driver, '#class-result', 'color', 'rgb(96, 165, 250)'), 'rgb(96, 165, 250)');

      await setTheme(driver, false);
      assert.equal(await settledStyle(driver, '#class-result', 'color', 'rgb(255, 85, 0)'), 'rgb(255, 85, 0)');
    });
  });

  describe('state classes', () => {
    // Each class is added to a fresh element state and removed again.
    const cases = [
      { selector: '#err-pieces', cls: 'visible', property: 'display', without: 'none', with: 'block' },
      { selector: '#settings-modal', cls: 'open', property: 'display', without: 'none', with: 'flex' },
      { selector: '#tab-history', cls: 'active', property: 'display', without: 'none', with: 'block' },
      {
        selector: '#results-area',
        cls: 'active',
        probe: '#results-area .gauge-bar',
        property: 'opacity',
        without: '0.45',
        with: '1',
      },
      {
        selector: '#copy-btn',
        cls: 'copied',
        property: 'color',
        without: 'rgb(100, 116, 139)',
        with: 'rgb(21, 128, 61)',
      },
      {
        selector: '#nmfc-search',
        cls: 'input-error',
        property: 'border-top-color',
        without: 'rgb(226, 232, 240)',
        with: 'rgb(239, 68, 68)',
      },
      {
        selector: '#nmfc-search',
        cls: 'input-error',
        property: 'background-color',
        without: 'rgb(255, 255, 255)',
        with: 'rgba(239, 68, 68, 0.08)',
      },
      {
        selector: '#ref-table-body tr',
        cls: 'highlight-row',
        property: 'background-color',
        without: 'rgba(0, 0, 0, 0)',
        with: 'rgb(219, 234, 254)',
      },
    ];
    for (const c of cases) {
      it(`${c.cls} on ${c.selector} sets ${c.property}`, async () => {
        const { driver } = app;
        const toggle = (on) =>
          driver.executeScript(
            'document.querySelector(arguments[0]).classList.toggle(arguments[1], arguments[2])',
            c.selector,
            c.cls,
            on,
          );
        const probe = c.probe ?? c.selector;
        await toggle(false);
        assert.equal(await settledStyle(driver, probe, c.property, c.without), c.without);
        await toggle(true);
        try {
          assert.equal(await settledStyle(driver, probe, c.property, c.with), c.with);
        } finally {
          await toggle(false);
        }
      });
    }
  });

  describe('layout', () => {
    const cards = () =>
      app.driver.executeScript(
        `return [...document.querySelector('.content-grid').children].map((card) => {
           const { left, right, top, bottom, height, width } = card.getBoundingClientRect();
           return { left, right, top, bottom, height, width };
         })`,
      );

    it('keeps the two cards side by side and equally tall at 950 px; the pieces card as wide as its fields need', async () => {
      const [left, right] = await cards();
      assert.ok(right.left > left.right, 'the results card stands to the right of the pieces card');
      assert.equal(right.top, left.top);
      assert.ok(left.width >= right.width, `pieces ${left.width}px, results ${right.width}px`);
      assert.ok(right.width >= 280, `results ${right.width}px`);
      assert.equal(right.height, left.height);
      assert.equal(right.left - left.right, 24);
    });

    it('puts the results card under the pieces card, as wide, at 800 px', async () => {
      await app.driver.manage().window().setRect({ width: 800, height: 700 });
      try {
        const [above, below] = await cards();
        assert.equal(below.top - above.bottom, 24);
        assert.deepEqual([below.left, below.width], [above.left, above.width]);
      } finally {
        await app.driver.manage().window().setRect({ width: 950, height: 950 });
      }
    });

    it('places the top controls 20px from the top right and lets them scroll away', async () => {
      const place = await app.driver.executeScript(`
        window.scrollTo(0, 0);
        const controls = document.querySelector('.top-controls').getBoundingClientRect();
        const edge = document.documentElement.clientWidth - controls.right;
        window.scrollTo(0, 100);
        const scrolledTop = document.querySelector('.top-controls').getBoundingClientRect().top;
        window.scrollTo(0, 0);
        return { top: controls.top, edge, scrolledTop, scrolledBy: 100 };`);
      assert.deepEqual(place, { top: 20, edge: 20, scrolledTop: -80, scrolledBy: 100 });
    });

    // Long lists scroll inside their frame; the page grows at most by the
    // frame. The piece editor takes what the window has room for beside the
    // rest of its card, never less than 260px.
    const lists = [
      {
        id: 'pieces-container',
        limit: (windowHeight) => Math.max(260, windowHeight - 450),
        item:
          '<div class="piece-row"><span class="piece-num">1</span><input type="number"><input type="number">' +
          '<input type="number"><input type="number"><button class="piece-delete"></button></div>',
      },
      {
        id: 'nmfc-results',
        limit: 240,
        item: '<table><tbody><tr><td>100</td><td>Item</td><td><span class="nmfc-class-badge">85</span></td></tr></tbody></table>',
      },
      {
        id: 'history-list',
        limit: 260,
        item:
          '<div class="history-item"><div><div>48 x 40 x 48 in</div><div class="history-item-timestamp">now</div></div>' +
          '<div class="history-class">Class 85</div></div>',
      },
    ];
    for (const list of lists) {
      const frame = typeof list.limit === 'number' ? `${list.limit}px` : 'the height the window gives';
      it(`scrolls a long #${list.id} inside its frame at ${frame}`, async () => {
        const sizes = await app.driver.executeScript(
          `const [id, item] = arguments;
           const list = document.getElementById(id);
           const modal = document.getElementById('settings-modal');
           const tab = document.getElementById('tab-history');
           const saved = [...list.childNodes];
           modal.classList.add('open');
           tab.classList.add('active');
           const pageHeight = document.documentElement.scrollHeight;
           list.innerHTML = item.repeat(20);
           const result = {
             windowHeight: innerHeight,
             height: list.offsetHeight,
             scrolls: list.scrollHeight > list.clientHeight,
             grown: document.documentElement.scrollHeight - pageHeight,
           };
           list.replaceChildren(...saved);
           modal.classList.remove('open');
           tab.classList.remove('active');
           return result;`,
          list.id,
          list.item,
        );
        const limit = typeof list.limit === 'number' ? list.limit : list.limit(sizes.windowHeight);
        assert.equal(sizes.height, limit);
        assert.equal(sizes.scrolls, true);
        assert.ok(sizes.grown <= limit, `page grew by ${sizes.grown}px`);
      });
    }

    it('keeps the open dialog within 88% of the window height, its body scrolling', async () => {
      const sizes = await app.driver.executeScript(`
        const modal = document.getElementById('settings-modal');
        const body = modal.querySelector('.modal-body');
        const filler = document.createElement('div');
        filler.style.height = '3000px';
        document.getElementById('tab-branding').append(filler);
        modal.classList.add('open');
        const result = {
          panel: modal.querySelector('.modal-content').getBoundingClientRect().height,
          limit: window.innerHeight * 0.88,
          scrolls: body.scrollHeight > body.clientHeight,
          footerVisible: modal.querySelector('.modal-footer').getBoundingClientRect().bottom <= window.innerHeight,
          overlayZ: getComputedStyle(modal).zIndex,
        };
        modal.classList.remove('open');
        filler.remove();
        return result;`);
      assert.ok(sizes.panel <= sizes.limit + 0.5, `panel ${sizes.panel}px, limit ${sizes.limit}px`);
      assert.equal(sizes.scrolls, true);
      assert.equal(sizes.footerVisible, true);
      assert.equal(sizes.overlayZ, '2000');
    });
  });
});
