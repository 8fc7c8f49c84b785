// A private session bus that starts no services on demand: desktop services
// (portals, the accessibility bus) are then simply absent for every program
// alike, instead of being started and left behind by the first one that asks.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

const config = (address) => `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>${address}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;

export function startSessionBus(runDir) {
  const configPath = join(runDir, 'session-bus.conf');
  const address = `unix:path=${join(runDir, 'bus')}`;
  writeFileSync(configPath, config(address));
  return new Promise((resolve, reject) => {
    const daemon = spawn(
      'dbus-daemon',
      [`--config-file=${configPath}`, '--nofork', '--nopidfile', '--print-address=1'],
      {
        stdio: ['ignore', 'pipe', 'ignore'],
      },
    );
    daemon.stdout.once('data', () => resolve({ address, stop: () => daemon.kill('SIGTERM') }));
    daemon.on('error', reject);
    daemon.on('exit', (code) => reject(new Error(`dbus-daemon ended with status ${code}`)));
  });
}
