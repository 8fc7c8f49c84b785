// The programs whose start-up and memory are compared, each on a fresh
// temporary profile: Tarnwick; WebKitGTK's MiniBrowser and Chromium in app
// mode opening the same page; and, to show what the two engines need at the
// least, both opening an empty page (MiniBrowser without accelerated
// compositing, the way Tarnwick draws).
export const miniBrowserPath = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const chromiumPath = '/usr/bin/chromium';

function chromium(name, pageUrl) {
  return {
    name,
    engine: 'chromium',
    command: chromiumPath,
    args: (profile) => [
      `--app=${pageUrl}`,
      `--user-data-dir=${profile.chromium}`,
      '--window-size=950,950',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--remote-debugging-port=0',
      ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
    ],
  };
}

// The first three are the comparison; the last two are the engines' floors.
export function comparedPrograms({ tarnwickPath, pageUrl, emptyPageUrl }) {
  return [
    { name: 'Tarnwick', engine: 'webkit', command: tarnwickPath, args: () => [] },
    { name: 'MiniBrowser', engine: 'webkit', command: miniBrowserPath, args: () => [pageUrl] },
    chromium('Chromium --app', pageUrl),
    {
      name: 'MiniBrowser, empty page, no compositing',
      engine: 'webkit',
      command: miniBrowserPath,
      args: () => [emptyPageUrl],
      env: { WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
    },
    chromium('Chromium --app, empty page', emptyPageUrl),
  ];
}
