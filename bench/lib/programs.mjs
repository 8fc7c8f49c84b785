// The programs whose start-up and memory are compared, each on a fresh
// temporary profile, all opening the same page: Tarnwick; the floor program
// (bench/floor.c, the least a WebKitGTK host needs to show the page);
// WebKitGTK's MiniBrowser as it starts by default and with compositing off,
// the way Tarnwick and the floor program draw; and Chromium in app mode, what
// a user would pick instead.
export const miniBrowserPath = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const chromiumPath = '/usr/bin/chromium';

export function comparedPrograms({ tarnwickPath, floorPath, distDir, pageUrl }) {
  return [
    { id: 'tarnwick', name: 'Tarnwick', engine: 'webkit', command: tarnwickPath, args: () => [] },
    { id: 'floor', name: 'floor program', engine: 'webkit', command: floorPath, args: () => [distDir] },
    { id: 'minibrowser', name: 'MiniBrowser', engine: 'webkit', command: miniBrowserPath, args: () => [pageUrl] },
    {
      id: 'minibrowser-flat',
      name: 'MiniBrowser, no compositing',
      engine: 'webkit',
      command: miniBrowserPath,
      args: () => [pageUrl],
      env: { WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
    },
    {
      id: 'chromium',
      name: 'Chromium --app',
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
    },
  ];
}

// Tarnwick against each of the others, per round; `limit` is the target.
export const launchRatios = [
  { of: 'tarnwick', to: 'floor', limit: 1.1 },
  { of: 'tarnwick', to: 'minibrowser-flat', limit: 1.0 },
  { of: 'tarnwick', to: 'minibrowser', limit: 1.0 },
  { of: 'tarnwick', to: 'chromium', limit: null },
];
