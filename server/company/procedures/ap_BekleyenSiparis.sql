-- The order desk's approval list: orders not yet in the ERP, waiting ('H')
-- or failed ('X'), oldest first so that the newest is the last row. With
-- @KILIT = 'H' locked orders stay out; any other value (or none) lists them
-- too. kilit_sifre is the lock password's digest, never the password.
-- PARAM @KILIT text = NULL
SELECT CASE WHEN s.kilitli = 'H' THEN ''
            ELSE IFNULL(s.kilit_aciklama, '') ||
                 CASE WHEN IFNULL(s.kilit_kullanici, '') = '' THEN '' ELSE ' (' || s.kilit_kullanici || ')' END
       END                                        AS KILIT_SEBEP,
       s.siparis_no                               AS siparis_no,
       COALESCE((SELECT b.SUBE_ADI FROM TB_SUBELER b WHERE b.SUBE_KODU = s.SUBE_KODU AND b.DEPO_KODU = s.DEPO_KODU),
                (SELECT MIN(b.SUBE_ADI) FROM TB_SUBELER b WHERE b.SUBE_KODU = s.SUBE_KODU), '') AS SUBEADI,
       s.tarih                                    AS tarih,
       s.SEVKTIPI                                 AS SEVKTIPI,
       s.SEVKFIRMA                                AS SEVKFIRMA,
       s.kilitli                                  AS kilitli,
       s.cari_kodu                                AS cari_kodu,
       IFNULL(c.KOSUL_KODU, s.kosul_kodu)         AS KOSUL_KODU,
       (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no) AS KALEMADEDI,
       CASE WHEN s.plasiyermi = 'E' THEN s.plasiyer_kodu ELSE c.PLASIYER_KODU END AS PLASIYER_KODU,
       s.muhasebe_onay                            AS muhasebe_onay,
       IFNULL(c.CARI_ISIM, '')                    AS cari_isim,
       c.ILCE                                     AS ILCE,
       c.IL                                       AS IL,
       s.genel_toplam                             AS genel_toplam,
       s.siparis_not                              AS siparis_not,
       CASE WHEN TRIM(IFNULL(s.siparis_not, '')) = '' THEN 'H' ELSE 'E' END AS IS_NOT,
       s.onaylanmis                               AS ONAYLANMIS,
       CASE WHEN s.kilitli <> 'H' THEN 'Kilitleyen: ' || IFNULL(s.kilit_kullanici, '')
            WHEN s.plasiyermi = 'E' THEN 'Plasiyer: ' || IFNULL(s.plasiyer_kodu, '')
            ELSE 'Müşteri: ' || IFNULL(s.GONDEREN_ID, s.cari_kodu)
       END                                        AS YETKILI,
       s.kilit_sifre                              AS kilit_sifre,
       s.kilit_aciklama                           AS KILIT_ACIKLAMA,
       s.HATAACK                                  AS HATAACK
FROM tb_siparis s
LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
WHERE s.onaylanmis IN ('H', 'X')
  AND (IFNULL(@KILIT, '') <> 'H' OR s.kilitli = 'H')
ORDER BY s.siparis_no;
